/*
 * Describes each request to a libcurl easy handle, collects the answer as curl delivers it, and
 * settles the outcome. Start builds the object, lets Prepare fill in the handle and passes both to
 * Http::Start; from then on curl's callbacks append to body_ and headers_. Conclude reads status
 * and error text while the handle still exists, then FailWith or ConcludeAnswer sets the outcome,
 * and NotifyDone runs the callback as a separate step. The handle holds raw pointers to the
 * request and into its Transfer, so neither may go away while curl is using them.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace Engine {
namespace {
constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

// The four-iterator form of std::equal makes texts of different length unequal. The lambda takes
// unsigned char because tolower is undefined for negative values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The result is a view into `text`, so it must not outlive it: " a b\r\n" gives "a b", and text
// made of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The address without user credentials, query or fragment, fit for the log.
std::string AddressForLog(std::string_view url) {
    // Cutting here first keeps an '@' or '/' inside the query from confusing the search below.
    url = url.substr(0, url.find_first_of("?#"));
    size_t hostStart = url.find("://");
    hostStart = hostStart == std::string_view::npos ? 0 : hostStart + 3;
    size_t at = url.find('@', hostStart);
    if (at != std::string_view::npos && url.find('/', hostStart) > at)
        return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
    return std::string(url);
}

// Names the header that cannot be sent, without its value (it may be a secret).
std::string CheckHeader(const std::pair<std::string, std::string>& header) {
    const std::string& name = header.first;
    if (name.empty() || name.find_first_of(":\r\n \t") != std::string::npos)
        return "header name \"" + name + "\" is empty or holds a colon, blank or line break";
    // A line break would let the value start a header of its own, and a zero byte would cut the
    // line short when it is passed on as a C string. The explicit length 3 keeps the zero byte in
    // the search set.
    if (header.second.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return "the value of header \"" + name + "\" holds a line break or a zero byte";
    return {};
}

// The static runs curl's global set-up once, on first use, and remembers the result; after a
// failure each later request is refused without another try.
bool LibraryReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // must outlive the transfer: the library reads it in place
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. Freeing a null list
    // is allowed.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Curl treats a return value other than the number of bytes offered as an error and ends the
    // transfer, so the full count is returned. The data has no terminating zero; its length comes
    // from the arguments.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpRequest*>(user)->Received({data, size * count});
        return size * count;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpRequest*>(user)->ReceivedHeaderLine({data, size * count});
        return size * count;
    }
};

HttpRequest::HttpRequest(Key, Kind kind, std::string method, std::string url)
    : kind_(kind), method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
    if (known_) Http::Forget(*this);
}

std::unique_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body, HttpHeaders headers,
                                               float timeoutSeconds) {
    return Start(Kind::Bytes, "POST", std::move(url), std::move(body), std::move(headers), timeoutSeconds);
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpHeaders headers, float timeoutSeconds) {
    return Start(Kind::Bytes, "GET", std::move(url), {}, std::move(headers), timeoutSeconds);
}

std::unique_ptr<HttpRequest> HttpRequest::GetPicture(std::string url, HttpHeaders headers,
                                                     float timeoutSeconds) {
    return Start(Kind::Picture, "GET", std::move(url), {}, std::move(headers), timeoutSeconds);
}

// The caller gets a request even when Prepare fails: the outcome is still InProgress here and the
// error text travels on to Http::Start, so both cases are handled the same way. The log line comes
// before the text is moved away.
std::unique_ptr<HttpRequest> HttpRequest::Start(Kind kind, std::string method, std::string url,
                                                std::string body, HttpHeaders headers, float timeoutSeconds) {
    auto request = std::make_unique<HttpRequest>(Key{}, kind, std::move(method), std::move(url));
    std::string setupError = request->Prepare(std::move(body), headers, timeoutSeconds);
    if (!setupError.empty()) Log::Error("HTTP " + request->Describe() + " not sent: " + setupError);
    Http::Start(*request, std::move(setupError));
    return request;
}

// Returns an empty string on success, otherwise the reason. Headers are checked before anything is
// created, so a refused header leaves transfer_ null; Conclude dereferences transfer_ and must not
// be called for such a request.
std::string HttpRequest::Prepare(std::string body, const HttpHeaders& headers, float timeoutSeconds) {
    for (const auto& header : headers)
        if (std::string why = CheckHeader(header); !why.empty()) return why;
    if (!LibraryReady()) return "the HTTP library could not be initialised";
    transfer_ = std::make_unique<Transfer>();
    CURL* easy = transfer_->easy = curl_easy_init();
    if (!easy) return "the HTTP library could not create a transfer";

    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Curl writes into this buffer and does not copy it, which is why it lives in the Transfer
    // beside the handle.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in the game
    // Curl reads 0 as no limit, so a tiny positive time-out is raised to 1 ms: 0.0004 s truncates
    // to 0 and becomes 1, while 2.5 s gives 2500.
    if (timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(timeoutSeconds * 1000.0f)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    for (const auto& [name, value] : headers) {
        // "Name;" is how the library is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The text is copied into the list, so `line` may go out of scope.
        transfer_->headers = curl_slist_append(transfer_->headers, line.c_str());
    }
    if (method_ == "POST") {
        // The body must reach its final place before its address is taken: POSTFIELDS keeps only
        // the pointer, and moving a short string afterwards would change where its bytes are.
        transfer_->body = std::move(body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer_->body.data());
        // With an explicit size, zero bytes in the body are sent like others instead of ending it.
        // The cast matters because the option is read as a curl_off_t from a variadic call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer_->body.size()));
        // Waiting for "100 Continue" would cost a round trip, or a second on servers that never send it.
        transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
        // The body is raw bytes, not a form: without a caller's type, none is claimed.
        bool typed = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
            return SameLetters(header.first, "Content-Type");
        });
        // A name with nothing after the colon removes a header that curl would add itself, here
        // the form content type it gives to a POST.
        if (!typed) transfer_->headers = curl_slist_append(transfer_->headers, "Content-Type:");
    }
    // Set after the last append, since the list is not copied and its head exists only once
    // something has been added.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);
    return {};
}

// Null when Prepare stopped before creating the handle and again once the request is done. The
// void* keeps curl's types out of the header.
void* HttpRequest::TransferHandle() const {
    return transfer_ ? transfer_->easy : nullptr;
}

// The announced length is asked for with each piece because it is known only after the answer's
// headers; curl reports -1 when the server gave none.
void HttpRequest::Received(std::string_view bytes) {
    body_.append(bytes);
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        expectedLength_ = length;
}

void HttpRequest::ReceivedHeaderLine(std::string_view line) {
    // A status line opens the headers of a new answer (after a redirect); only the last one counts.
    if (line.starts_with("HTTP/")) {
        headers_.clear();
        return;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {  // folded continuation line
        // The continuation joins the previous value with a single space: "b" followed by a line "
        // c" becomes "b c".
        if (!headers_.empty() && !Trim(line).empty()) headers_.back().second += " " + std::string(Trim(line));
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers_.emplace_back(std::string(Trim(line.substr(0, colon))),
                          std::string(Trim(line.substr(colon + 1))));
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers_)
        if (SameLetters(key, name)) return value;
    return {};
}

float HttpRequest::Progress() const {
    if (outcome_ == HttpOutcome::Success) return 1.0f;
    // Covers both the unknown length (-1) and an empty answer (0), which would otherwise divide by
    // zero. With 512 of 2048 bytes received the result is 0.25.
    if (expectedLength_ <= 0) return 0.0f;
    return std::min(1.0f, float(double(body_.size()) / double(expectedLength_)));
}

void HttpRequest::Conclude(int transferCode) {
    CURLcode code = CURLcode(transferCode);
    long status = 0;
    // The status has to be read before either path below frees the handle.
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = int(status);
    if (code != CURLE_OK) {
        // Curl's detailed message is preferred to the general text for the code. It is copied into
        // a string here because FailWith frees the buffer it sits in.
        std::string why = transfer_->error[0] ? transfer_->error : curl_easy_strerror(code);
        Log::Warning("HTTP " + Describe() + " failed: " + why);
        FailWith(std::move(why));
        return;
    }
    transfer_.reset();
    ConcludeAnswer();
}

// Works only from status_ and body_, as the handle is already gone. An error answer keeps its body
// for the caller, and a picture is decoded only when the status is below 400.
void HttpRequest::ConcludeAnswer() {
    if (status_ >= 400) {
        error_ = "HTTP status " + std::to_string(status_);
        outcome_ = HttpOutcome::HttpError;
        Log::Warning("HTTP " + Describe() + " answered with status " + std::to_string(status_));
        return;
    }
    if (kind_ == Kind::Picture) {
        std::string why;
        auto picture = DecodedPicture::Decode(body_, why);
        if (!picture) {
            error_ = "the answer is not a picture (" + why + ")";
            outcome_ = HttpOutcome::BadContent;
            Log::Warning("HTTP " + Describe() + ": " + error_);
            return;
        }
        picture_ = std::move(*picture);
    }
    outcome_ = HttpOutcome::Success;
    Log::Debug("HTTP " + Describe() + ": status " + std::to_string(status_) + ", " +
               std::to_string(body_.size()) + " bytes");
}

void HttpRequest::FailWith(std::string why) {
    transfer_.reset();
    error_ = std::move(why);
    outcome_ = HttpOutcome::NetworkError;
}

void HttpRequest::NotifyDone() {
    // Moving the callback into a local lets it destroy the request, or set a new OnDone, without
    // destroying the function that is running.
    auto callback = std::move(onDone_);
    onDone_ = nullptr;  // a callback that captures its own request must not keep it alive
    if (!callback) return;
    std::string who = Describe();  // the callback may destroy this request
    // An exception from game code ends here, so it does not reach the code that called NotifyDone.
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Error("HTTP " + who + ": completion callback failed: " + e.what());
    } catch (...) {
        Log::Error("HTTP " + who + ": completion callback failed");
    }
}

void HttpRequest::Abort() {
    if (IsDone()) return;
    // The client must let go first, because FailWith frees the handle it may still be carrying.
    Http::Forget(*this);
    FailWith("aborted");
}

std::string HttpRequest::Describe() const {
    return method_ + " " + AddressForLog(url_);
}

}  // namespace Engine
