#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/net/HttpRequest.h"

namespace Engine {

// A system of its world, polled at the start of each frame. It only points at requests: their owners
// destroy them, and a destroyed request takes itself out of every list here (Forget). Requests still
// held when the world ends are aborted and released, so they never point back at a dead client.
struct Http::Client : WorldSystem {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, HttpRequest*> active;
    std::vector<std::pair<HttpRequest*, std::string>> unstarted;  // fail on the next Poll
    std::vector<HttpRequest*> finished;  // completed in this Poll, OnDone still to fire; null = gone
    bool polling = false;

    ~Client() override { AbortAll(); }

    void Run() override { Poll(); }

    void Poll() {
        if (polling) return;
        polling = true;
        FailUnstarted();
        CollectFinished();
        // Callbacks run last, when the lists are settled, so they may start or abort requests.
        NotifyFinished();
        polling = false;
    }

    void AbortAll() {
        for (auto& [easy, request] : std::exchange(active, {})) {
            curl_multi_remove_handle(multi, easy);
            Release(*request);
            request->FailWith("aborted");
        }
        for (auto& [request, why] : std::exchange(unstarted, {})) {
            Release(*request);
            request->FailWith("aborted");
        }
        for (HttpRequest*& request : finished)
            if (request) Release(*std::exchange(request, nullptr));
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    static void Release(HttpRequest& request) { request.known_ = false; }

    void Forget(HttpRequest& request) {
        Release(request);
        if (CURL* easy = static_cast<CURL*>(request.TransferHandle()); easy && active.erase(easy)) {
            curl_multi_remove_handle(multi, easy);
            return;
        }
        std::erase_if(unstarted, [&](const auto& entry) { return entry.first == &request; });
        std::replace(finished.begin(), finished.end(), &request, static_cast<HttpRequest*>(nullptr));
    }

    void FailUnstarted() {
        for (auto& [request, why] : std::exchange(unstarted, {})) {
            request->FailWith(std::move(why));
            finished.push_back(request);
        }
    }

    // Moves transfers on once and collects those the library reports finished, in that order.
    void CollectFinished() {
        if (!multi || active.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        std::vector<HttpRequest*> redirected;  // carried on after the library's messages are read
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;  // the message is gone once the handle is removed
            auto it = active.find(easy);
            if (it == active.end()) continue;
            HttpRequest* request = it->second;
            active.erase(it);
            curl_multi_remove_handle(multi, easy);
            if (request->Conclude(code) == HttpRequest::Step::Redirected)
                redirected.push_back(request);
            else
                finished.push_back(request);
        }
        for (HttpRequest* request : redirected) Carry(*request);
    }

    // Hands a request pointed at its next hop back to the library.
    void Carry(HttpRequest& request) {
        CURL* easy = static_cast<CURL*>(request.TransferHandle());
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            request.FailWith("the HTTP library refused the transfer");
            finished.push_back(&request);
            return;
        }
        active.emplace(easy, &request);
    }

    // Fires OnDone of every finished request. Indexes, not iterators: callbacks may start requests,
    // and a request destroyed by an earlier callback has been nulled out by Forget.
    void NotifyFinished() {
        for (size_t i = 0; i < finished.size(); ++i) {
            HttpRequest* request = std::exchange(finished[i], nullptr);
            if (!request) continue;
            Release(*request);
            request->NotifyDone();
        }
        finished.clear();
    }
};

Http::Client& Http::TheClient() {
    return World::Running().Need<Client>(SystemPhase::Input);
}

Http::Client* Http::FindClient() {
    return World::Find<Client>();
}

void Http::Install(World& world) {
    world.Need<Client>(SystemPhase::Input);
}

void Http::Uninstall(World& world) {
    // Aborted first: a client removed during a frame lives on until its phase ends.
    if (Client* client = world.Get<Client>()) client->AbortAll();
    world.Remove<Client>();
}

void Http::Start(HttpRequest& request, std::string setupError) {
    Client& client = TheClient();
    request.known_ = true;
    if (setupError.empty() && !client.multi) client.multi = curl_multi_init();
    if (setupError.empty() && !client.multi) setupError = "the HTTP library could not create its client";
    CURL* easy = static_cast<CURL*>(request.TransferHandle());
    if (setupError.empty() && curl_multi_add_handle(client.multi, easy) != CURLM_OK)
        setupError = "the HTTP library refused the transfer";
    if (!setupError.empty()) {
        client.unstarted.emplace_back(&request, std::move(setupError));
        return;
    }
    client.active.emplace(easy, &request);
}

void Http::Forget(HttpRequest& request) {
    if (Client* client = FindClient())
        client->Forget(request);
    else
        Client::Release(request);
}

void Http::Poll() {
    if (Client* client = FindClient()) client->Poll();
}

int Http::InFlight() {
    const Client* client = FindClient();
    return client ? int(client->active.size() + client->unstarted.size()) : 0;
}

void Http::Shutdown() {
    if (Client* client = FindClient()) client->AbortAll();
}

}  // namespace Engine
