#pragma once
// HttpRequest: one HTTP exchange carried by the engine's client (engine/net/Http.h). A request starts
// the moment its factory returns and advances only inside Http::Poll, on the main thread: nothing
// blocks and no thread is started. It ends in exactly one outcome:
//   NetworkError  no answer: refused or lost connection, time-out, bad address, abort
//   HttpError     the server answered with a status of 400 or more, or with a redirect (3xx) that is
//                 not followed (see Redirects below)
//   BadContent    an answer body longer than the cap of its kind (below), or a picture request whose
//                 answer does not decode as a picture
//   Success       an answer with a status of 200 to 299
// Routines await a request with `co_await *request` (it has IsDone(); engine/routine/Routine.h).
//
// Lifetime: the caller owns the request. Destroying it while it is in flight cancels the transfer;
// no callback fires afterwards. So a request held by a routine, or by a component, ends with them.
//
// Only http and https are spoken, so an address that comes from outside cannot reach local files.
// https peers and host names are always verified against the system's certificate store. Request
// bodies and header values are never logged: they carry signatures and access tokens.
//
// Redirects: a POST follows none (a redirect is an HttpError: the message and its token go to the
// address the caller chose, or nowhere). A GET follows up to kMaxRedirects redirects that keep the
// scheme (https to https, http to http; never https to http); any other redirect is an HttpError.
// The caller's headers go only to the host and port of the original address: a hop to another host
// is made without them. The time-out covers every hop together.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/DecodedPicture.h"

namespace Engine {

enum class HttpOutcome { InProgress, NetworkError, HttpError, BadContent, Success };

// Header name/value pairs in the order they are sent or were received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
    struct Key {
        explicit Key() = default;
    };  // keeps construction to the factories below

public:
    // POST of `body` (raw bytes, sent as is) with exactly the given `headers` (no content type is
    // added). A header with an empty value is sent empty, not left out. `timeoutSeconds` bounds the
    // whole exchange, connection included; 0 or less means no limit.
    static std::unique_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers,
                                             float timeoutSeconds);
    // GET of the bytes at `url`; same rules as Post.
    static std::unique_ptr<HttpRequest> Get(std::string url, HttpHeaders headers, float timeoutSeconds);
    // GET of a picture: on Success, Picture() holds the decoded pixels; an answer that is not a
    // picture ends as BadContent.
    static std::unique_ptr<HttpRequest> GetPicture(std::string url, HttpHeaders headers,
                                                   float timeoutSeconds);

    // Largest answer bodies accepted, in bytes, per kind of request; a longer answer is cut off and
    // ends as BadContent. API answers are small messages; downloads may be content bundles; pictures
    // are avatars and card art.
    static constexpr long long kMaxPostAnswerBytes = 8ll << 20;
    static constexpr long long kMaxDownloadBytes = 256ll << 20;
    static constexpr long long kMaxPictureBytes = 16ll << 20;
    static constexpr int kMaxRedirects = 5;

    enum class Kind { Bytes, Picture };
    HttpRequest(Key, Kind kind, std::string method, std::string url);
    ~HttpRequest();  // cancels the transfer if it is still running
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    // True once the outcome is known (set inside Http::Poll or by Abort).
    bool IsDone() const { return outcome_ != HttpOutcome::InProgress; }
    HttpOutcome Outcome() const { return outcome_; }
    bool Succeeded() const { return outcome_ == HttpOutcome::Success; }
    // HTTP status of the final answer (after the redirects followed); 0 when no answer came.
    int Status() const { return status_; }
    // Response body as raw bytes; grows while the transfer runs, complete once done.
    const std::string& Body() const { return body_; }
    // Value of the first response header called `name` (any letter case), trimmed; "" when absent.
    std::string Header(std::string_view name) const;
    // Every header of the final answer, in the order received.
    const HttpHeaders& Headers() const { return headers_; }
    // What went wrong, in words: set for NetworkError ("aborted" after Abort), HttpError
    // ("HTTP status 500", or why a redirect was not followed) and BadContent; empty otherwise.
    const std::string& Error() const { return error_; }
    // Download progress in [0, 1]: received bytes over the announced length while it is known,
    // 0 while it is not, 1 after Success.
    float Progress() const;
    // The decoded picture of a successful GetPicture; empty (0 x 0) otherwise.
    const DecodedPicture& Picture() const { return picture_; }

    // Called once, from Http::Poll on the main thread, when the request completes (not after Abort,
    // not after destruction). Replaces an earlier callback. The callback may destroy the request.
    void OnDone(std::function<void(HttpRequest&)> callback) { onDone_ = std::move(callback); }
    // Stops the transfer: the outcome becomes NetworkError with Error() "aborted" and OnDone is not
    // called. Nothing happens once the request is done.
    void Abort();

private:
    friend class Http;
    struct Transfer;  // the transfer's library handles; freed as soon as the request is done

    static std::unique_ptr<HttpRequest> Start(Kind kind, std::string method, std::string url,
                                              std::string body, HttpHeaders headers, float timeoutSeconds);
    std::string Prepare(std::string body, const HttpHeaders& headers, float timeoutSeconds);
    void* TransferHandle() const;
    // What a finished transfer leads to: the request is done, or it has been pointed at the next hop
    // of a redirect and must be carried again.
    enum class Step { Done, Redirected };
    Step Conclude(int transferCode);
    Step FollowRedirect();
    void ConcludeAnswer();
    void FailWith(std::string why);
    void EndAs(HttpOutcome outcome, std::string why);
    void NotifyDone();
    long long MaxAnswerBytes() const;
    bool Received(std::string_view bytes);
    void ReceivedHeaderLine(std::string_view line);
    std::string Describe() const;

    Kind kind_;
    std::string method_;
    std::string url_;
    std::unique_ptr<Transfer> transfer_;
    bool known_ = false;  // the client holds a pointer to this request (in flight or awaiting OnDone)
    HttpOutcome outcome_ = HttpOutcome::InProgress;
    int status_ = 0;
    std::string body_;
    HttpHeaders headers_;
    std::string error_;
    long long expectedLength_ = -1;  // bytes announced by the server; -1 while unknown
    DecodedPicture picture_;
    std::function<void(HttpRequest&)> onDone_;
};

}  // namespace Engine
