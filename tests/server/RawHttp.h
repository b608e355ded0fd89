#pragma once
// RawHttp: one request written byte for byte to 127.0.0.1:port, for requests an HTTP library will not
// make (a post with no length at all); returns the whole answer, empty when none came within 3 s (the service
// waits 10 s for a slow body).
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>

inline std::string RawHttp(int port, const std::string& request) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{3, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(s, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        while (ssize_t n = recv(s, buffer, sizeof buffer, 0)) {
            if (n < 0) break;
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    close(s);
    return answer;
}

// "POST path" with no body, no length and "Connection: close".
inline std::string BodylessPost(int port, const std::string& path) {
    return RawHttp(port, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}
