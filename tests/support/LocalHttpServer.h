#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

// An HTTP server on 127.0.0.1 at an ephemeral port, serving on its own
// threads from construction to destruction. Routes are exact paths and may be
// added at any time; every request is recorded.
class LocalHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct SeenRequest {
        std::string method;
        std::string target;  // path and query as sent
        std::string path;
        httplib::Headers headers;
        std::string Header(const std::string& name) const;
    };

    // A certificate and its private key, as PEM files.
    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };

    LocalHttpServer();
    // Serves HTTPS with this certificate.
    explicit LocalHttpServer(const Tls& tls);
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    // "http://127.0.0.1:PORT" ("https://" with TLS)
    std::string BaseUrl() const;
    // BaseUrl() + path
    std::string Url(const std::string& path) const;

    void Get(const std::string& path, Handler handler);
    // A fixed answer.
    void Serve(const std::string& path, int status, const std::string& body,
               const std::string& contentType = "text/plain");
    // A redirect answer (301, 302, ...) pointing at location.
    void Redirect(const std::string& path, int status, const std::string& location);
    // A peer that accepts the request and never answers.
    void Hang(const std::string& path);
    // A body of size bytes, produced as it is sent (never held in memory).
    void Stream(const std::string& path, std::size_t size);

    // For handlers: blocks until the server shuts down.
    void HoldUntilStopped();

    std::vector<SeenRequest> Requests() const;
    std::size_t CountRequests(const std::string& path) const;

private:
    void Start();
    void Dispatch(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Handler> routes;
    std::vector<SeenRequest> seen;
};

}  // namespace velmora::test
