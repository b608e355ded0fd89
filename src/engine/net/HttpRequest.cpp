/*
 * Runs one HTTP exchange on a libcurl easy handle, which Http's client carries on its multi
 * handle. Start prepares the handle and registers the request; libcurl then feeds the answer in
 * through OnHeader and OnBody, and the client calls Conclude when the transfer ends. Conclude
 * either settles the outcome or points the handle at the next hop of a redirect, to be carried
 * again. The handle and the memory it reads live in Transfer, which is freed when the outcome is
 * settled, so whatever is needed from it must be taken before that.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace Engine {
namespace {
constexpr const char* kAllowedProtocols = "http,https";
using SteadyClock = std::chrono::steady_clock;

// The four-iterator std::equal returns false for different lengths. The unsigned parameters matter
// because std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The address without user credentials, query or fragment, fit for the log.
std::string AddressForLog(std::string_view url) {
    // The query and fragment go first, so an @ inside them is not taken for the end of the
    // credentials: user:pw@host/a?b becomes host/a.
    url = url.substr(0, url.find_first_of("?#"));
    size_t hostStart = url.find("://");
    hostStart = hostStart == std::string_view::npos ? 0 : hostStart + 3;
    size_t at = url.find('@', hostStart);
    // An @ behind the first slash belongs to the path and stays. Without a slash, find gives npos,
    // which is larger than any position, so the credentials are still cut.
    if (at != std::string_view::npos && url.find('/', hostStart) > at)
        return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
    return std::string(url);
}

// Names the header that cannot be sent, without its value (it may be a secret).
std::string CheckHeader(const std::pair<std::string, std::string>& header) {
    const std::string& name = header.first;
    if (name.empty() || name.find_first_of(":\r\n \t") != std::string::npos)
        return "header name \"" + name + "\" is empty or holds a colon, blank or line break";
    // A line break would end the header line early and start another one. The explicit length 3
    // keeps the zero byte in the searched set; as a plain literal the set would stop before it.
    if (header.second.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return "the value of header \"" + name + "\" holds a line break or a zero byte";
    return {};
}

// Where an address leads: scheme, host and port, as the library reads them (port filled in from the
// scheme when the address has none). Compared to decide which hops may follow and see the headers.
struct Origin {
    std::string scheme, host, port;
    // Leaves the scheme out: FollowRedirect has already refused a changed scheme when it asks
    // this.
    bool SameServer(const Origin& other) const { return host == other.host && port == other.port; }
};

// Returns nullopt when the address cannot be parsed. With the default port filled in and the host
// in lower case, an https address naming port 443 and one naming no port compare as the same
// server.
std::optional<Origin> OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<Origin> origin;
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    // The chain stops at the first failure, leaving the later pointers null; curl_free accepts
    // null, so one clean-up serves every path.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = Origin{scheme, host, port};
        for (char& c : origin->host) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return origin;
}

bool LibraryReady() {
    // A function-local static runs the global initialisation once. A failure is remembered too, so
    // later requests then fail in Prepare as well.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

// Holds what libcurl points into during a transfer: it does not copy the header list, the POST
// body or the error buffer, so they must live as long as the easy handle.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // must outlive the transfer: the library reads it in place
    char error[CURL_ERROR_SIZE] = {};
    Origin origin;  // of the address the caller gave; the caller's headers go only there
    int redirects = 0;
    // Shared by all hops; empty when the caller set no time limit.
    std::optional<SteadyClock::time_point> deadline;
    bool tooLarge = false;  // the answer passed the cap and was cut off

    ~Transfer() {
        // The handle goes before the header list it refers to.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        // Returning less than was handed over makes the library stop the transfer.
        return static_cast<HttpRequest*>(user)->Received({data, size * count}) ? size * count : 0;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpRequest*>(user)->ReceivedHeaderLine({data, size * count});
        return size * count;
    }
};

HttpRequest::HttpRequest(Key, Kind kind, std::string method, std::string url)
    : kind_(kind), method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // The client holds a raw pointer while known_ is set. Members are destroyed after this body,
    // so the handle has left the multi handle before Transfer cleans it up.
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

// A set-up failure still returns a request: Http::Start queues it to fail on the next Poll, which
// gives the caller time to set OnDone. The client and libcurl keep the request's address, so it
// must stay in place on the heap.
std::unique_ptr<HttpRequest> HttpRequest::Start(Kind kind, std::string method, std::string url,
                                                std::string body, HttpHeaders headers, float timeoutSeconds) {
    auto request = std::make_unique<HttpRequest>(Key{}, kind, std::move(method), std::move(url));
    std::string setupError = request->Prepare(std::move(body), headers, timeoutSeconds);
    if (!setupError.empty()) Log::Error("HTTP " + request->Describe() + " not sent: " + setupError);
    Http::Start(*request, std::move(setupError));
    return request;
}

// Returns an empty string when the request is ready, otherwise the reason it cannot be sent.
// Headers are checked before the Transfer is made.
std::string HttpRequest::Prepare(std::string body, const HttpHeaders& headers, float timeoutSeconds) {
    for (const auto& header : headers)
        if (std::string why = CheckHeader(header); !why.empty()) return why;
    if (!LibraryReady()) return "the HTTP library could not be initialised";
    transfer_ = std::make_unique<Transfer>();
    CURL* easy = transfer_->easy = curl_easy_init();
    if (!easy) return "the HTTP library could not create a transfer";

    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // Redirects are followed here, hop by hop (FollowRedirect), so that the rules above hold: the
    // library would re-send the caller's headers to whatever host a redirect names.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Stops answers whose announced length is over the cap; Received counts the bytes for those
    // that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxAnswerBytes()));
    if (auto origin = OriginOf(url_)) transfer_->origin = std::move(*origin);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in the game
    if (timeoutSeconds > 0) {
        // Zero means no limit to libcurl, so a tiny time-out is raised to 1 ms: 0.0004 s would
        // otherwise become 0, while 2.5 s becomes 2500.
        const long milliseconds = std::max(1L, long(timeoutSeconds * 1000.0f));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
        transfer_->deadline = SteadyClock::now() + std::chrono::milliseconds(milliseconds);
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    for (const auto& [name, value] : headers) {
        // "Name;" is how the library is told to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer_->headers = curl_slist_append(transfer_->headers, line.c_str());
    }
    if (method_ == "POST") {
        // Moved to its final place before data() is taken, because libcurl keeps that pointer.
        transfer_->body = std::move(body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer_->body.data());
        // With an explicit size, zero bytes in the body do not end it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer_->body.size()));
        // Waiting for "100 Continue" would cost a round trip, or a second on servers that never send it.
        transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
        // The body is raw bytes, not a form: without a caller's type, none is claimed.
        bool typed = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
            return SameLetters(header.first, "Content-Type");
        });
        // A name with a bare colon tells libcurl to leave out the header it would add itself.
        if (!typed) transfer_->headers = curl_slist_append(transfer_->headers, "Content-Type:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);
    return {};
}

// Null until Prepare has made a handle and again once the outcome is settled; the client's Forget
// then searches its unstarted and finished lists instead.
void* HttpRequest::TransferHandle() const {
    return transfer_ ? transfer_->easy : nullptr;
}

long long HttpRequest::MaxAnswerBytes() const {
    if (kind_ == Kind::Picture) return kMaxPictureBytes;
    return method_ == "POST" ? kMaxPostAnswerBytes : kMaxDownloadBytes;
}

bool HttpRequest::Received(std::string_view bytes) {
    // Checked before appending, so body_ never exceeds the cap. With 8,388,000 bytes held under
    // the POST cap of 8,388,608, a chunk of 1,000 is refused. The flag lets Conclude tell this
    // from a network failure.
    if (static_cast<long long>(body_.size() + bytes.size()) > MaxAnswerBytes()) {
        transfer_->tooLarge = true;
        return false;
    }
    body_.append(bytes);
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        expectedLength_ = length;
    return true;
}

// Takes one header line at a time. The blank line that closes the headers has no colon and is
// dropped; only the first colon splits, so a value may hold more.
void HttpRequest::ReceivedHeaderLine(std::string_view line) {
    // A status line opens the headers of a new answer (after a redirect); only the last one counts.
    if (line.starts_with("HTTP/")) {
        headers_.clear();
        return;
    }
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {  // folded continuation line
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

// An unknown or zero length returns before the division. 512 bytes of 2,048 give 0.25.
float HttpRequest::Progress() const {
    if (outcome_ == HttpOutcome::Success) return 1.0f;
    if (expectedLength_ <= 0) return 0.0f;
    return std::min(1.0f, float(double(body_.size()) / double(expectedLength_)));
}

// Called by the client once the handle is off the multi handle. On Redirected the transfer is kept
// and must be added again; on Done it has been freed.
HttpRequest::Step HttpRequest::Conclude(int transferCode) {
    CURLcode code = CURLcode(transferCode);
    long status = 0;
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = int(status);
    // Comes before the general error check, since cutting the answer off makes libcurl report an
    // error too, which would end as NetworkError.
    if (transfer_->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        body_ = std::string();  // a cut-off answer is of no use; give its memory back
        EndAs(HttpOutcome::BadContent,
              "the answer is longer than the " + std::to_string(MaxAnswerBytes()) + " bytes accepted");
        return Step::Done;
    }
    if (code != CURLE_OK) {
        // Copied out before FailWith frees the buffer; an empty buffer falls back to libcurl's
        // general text for the code.
        std::string why = transfer_->error[0] ? transfer_->error : curl_easy_strerror(code);
        Log::Warning("HTTP " + Describe() + " failed: " + why);
        FailWith(std::move(why));
        return Step::Done;
    }
    if (status_ >= 300 && status_ < 400) return FollowRedirect();
    // The answer is already in the members, so the handle is released before a picture is decoded.
    transfer_.reset();
    ConcludeAnswer();
    return Step::Done;
}

HttpRequest::Step HttpRequest::FollowRedirect() {
    const std::string answered = "HTTP status " + std::to_string(status_);
    if (method_ == "POST") {
        EndAs(HttpOutcome::HttpError, answered + ": a POST is not sent on to where the server redirects it");
        return Step::Done;
    }
    char* location = nullptr;
    // libcurl gives the target as an absolute address, with a relative Location resolved, or null
    // when the answer names none.
    curl_easy_getinfo(transfer_->easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) {
        EndAs(HttpOutcome::HttpError, answered);
        return Step::Done;
    }
    const std::string next = location;  // owned by the handle; copied before the handle changes
    const std::optional<Origin> to = OriginOf(next);
    if (!to || to->scheme != transfer_->origin.scheme) {
        EndAs(HttpOutcome::HttpError, answered + ": a redirect from " + transfer_->origin.scheme + " to " +
                                          (to ? to->scheme : std::string("an unreadable address")) +
                                          " is not followed");
        return Step::Done;
    }
    // The count starts at 0, so five redirects are followed and the sixth ends here.
    if (transfer_->redirects >= kMaxRedirects) {
        EndAs(HttpOutcome::HttpError,
              answered + ": more than " + std::to_string(kMaxRedirects) + " redirects are not followed");
        return Step::Done;
    }
    // libcurl's time-out starts afresh with each hop, so it is lowered to what remains: 4 s spent
    // of 10 s leaves 6000 ms. The cast rounds down, and a remainder of 0 must end the request
    // because libcurl would read it as no limit.
    if (transfer_->deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*transfer_->deadline - SteadyClock::now());
        if (left.count() <= 0) {
            Log::Warning("HTTP " + Describe() + " failed: timed out while following redirects");
            FailWith("timed out while following redirects");
            return Step::Done;
        }
        curl_easy_setopt(transfer_->easy, CURLOPT_TIMEOUT_MS, long(left.count()));
    }
    ++transfer_->redirects;
    curl_easy_setopt(transfer_->easy, CURLOPT_URL, next.c_str());
    // The caller's headers (tokens among them) are for the server the caller named, not for others.
    const bool sameServer = to->SameServer(transfer_->origin);
    // Compared with the original address, not the previous hop, so the headers return if a later
    // hop leads back there.
    curl_easy_setopt(transfer_->easy, CURLOPT_HTTPHEADER, sameServer ? transfer_->headers : nullptr);
    // The redirect's own answer is dropped, so the size cap and progress start anew for the next
    // hop.
    body_.clear();
    headers_.clear();
    expectedLength_ = -1;
    Log::Debug("HTTP " + Describe() + ": " + answered + ", following it to " + AddressForLog(next));
    return Step::Redirected;
}

void HttpRequest::ConcludeAnswer() {
    // The body and headers stay readable, so the caller can see what the server said about the
    // error.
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
            EndAs(HttpOutcome::BadContent, "the answer is not a picture (" + why + ")");
            return;
        }
        picture_ = std::move(*picture);
    }
    outcome_ = HttpOutcome::Success;
    Log::Debug("HTTP " + Describe() + ": status " + std::to_string(status_) + ", " +
               std::to_string(body_.size()) + " bytes");
}

void HttpRequest::EndAs(HttpOutcome outcome, std::string why) {
    transfer_.reset();
    error_ = std::move(why);
    outcome_ = outcome;
    Log::Warning("HTTP " + Describe() + ": " + error_);
}

// Does not log, unlike EndAs: callers that want a log line write it themselves, and Abort stays
// quiet.
void HttpRequest::FailWith(std::string why) {
    transfer_.reset();
    error_ = std::move(why);
    outcome_ = HttpOutcome::NetworkError;
}

// The callback is moved to a local, so it survives if it destroys this request. No member may be
// touched after the call. Exceptions stop here: one escaping would skip the remaining callbacks
// and leave the client's polling flag set, turning later polls into no-ops.
void HttpRequest::NotifyDone() {
    auto callback = std::move(onDone_);
    onDone_ = nullptr;  // a callback that captures its own request must not keep it alive
    if (!callback) return;
    std::string who = Describe();  // the callback may destroy this request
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
    // Must precede FailWith: the client finds an active request by its handle, which FailWith
    // frees.
    Http::Forget(*this);
    FailWith("aborted");
}

std::string HttpRequest::Describe() const {
    return method_ + " " + AddressForLog(url_);
}

}  // namespace Engine
