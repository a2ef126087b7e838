/*
 * Runs an HTTP or HTTPS server on a free loopback port, with its accept loop on a thread of its
 * own. A single catch-all route leads to Dispatch, which records the request and looks up the
 * handler that Get stored for the path; Serve, Redirect, Hang and Stream are handlers registered
 * that way. One mutex guards the routes, the recorded requests and the stopping flag, as the test
 * and the server's threads share them.
 */
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <chrono>

namespace velmora::test {

std::string LocalHttpServer::SeenRequest::Header(const std::string& name) const
{
    const auto found = headers.find(name);
    // An absent header and an empty one both give an empty string.
    return found == headers.end() ? std::string() : found->second;
}

LocalHttpServer::LocalHttpServer() : server(std::make_unique<httplib::Server>()), scheme("http")
{
    Start();
}

LocalHttpServer::LocalHttpServer(const Tls& tls)
    : server(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.keyFile.c_str())),
      scheme("https")
{
    Start();
}

void LocalHttpServer::Start()
{
    // An idle kept-alive connection ends after a second, so it cannot delay the shutdown for long.
    server->set_keep_alive_timeout(1);
    // Paths are looked up for each request, so a test can add routes while the server runs.
    // httplib sends HEAD requests through Get handlers too.
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    });
    // The socket listens once bound; connections wait in its backlog until
    // the thread accepts them.
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline keeps a server that never starts from hanging the test.
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer()
{
    {
        // Changed under the mutex, so that a handler cannot check the flag and then fall asleep
        // after the notification has passed.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Held handlers have to be let go before the join, because the server's thread waits for its
    // handlers to return.
    stopped.notify_all();
    server->stop();
    if (thread.joinable())
        thread.join();
}

std::string LocalHttpServer::BaseUrl() const
{
    return scheme + "://127.0.0.1:" + std::to_string(port);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return BaseUrl() + path;
}

void LocalHttpServer::Get(const std::string& path, Handler handler)
{
    std::lock_guard lock(mutex);
    // A second handler for the same path replaces the first.
    routes[path] = std::move(handler);
}

void LocalHttpServer::Serve(const std::string& path, int status, const std::string& body,
                            const std::string& contentType)
{
    // The values are captured by copy, since the handler runs after this call has returned.
    Get(path, [status, body, contentType](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    });
}

void LocalHttpServer::Redirect(const std::string& path, int status, const std::string& location)
{
    Get(path, [status, location](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_header("Location", location);
    });
}

void LocalHttpServer::Hang(const std::string& path)
{
    Get(path, [this](const httplib::Request&, httplib::Response&) { HoldUntilStopped(); });
}

void LocalHttpServer::Stream(const std::string& path, std::size_t size)
{
    Get(path, [size](const httplib::Request&, httplib::Response& response) {
        // httplib calls the provider again with a new offset until size bytes are sent. For a size
        // of 100000 the first call writes 65536 bytes and the second the other 34464, so a large
        // body is never held whole.
        response.set_content_provider(
            size, "application/octet-stream",
            [size](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                const std::size_t n = std::min({length, block.size(), size - offset});
                return sink.write(block.data(), n);
            });
    });
}

void LocalHttpServer::HoldUntilStopped()
{
    std::unique_lock lock(mutex);
    // The wait gives up the mutex, so other requests go on meanwhile, and it returns at once when
    // the server is already stopping.
    stopped.wait(lock, [this] { return stopping; });
}

std::vector<LocalHttpServer::SeenRequest> LocalHttpServer::Requests() const
{
    std::lock_guard lock(mutex);
    return seen;
}

std::size_t LocalHttpServer::CountRequests(const std::string& path) const
{
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(seen.begin(), seen.end(), [&path](const SeenRequest& r) { return r.path == path; }));
}

void LocalHttpServer::Dispatch(const httplib::Request& request, httplib::Response& response)
{
    // The handler is copied and called after the lock is released: the one from Hang takes the
    // same mutex, which would deadlock otherwise, and a slow handler would block the other
    // requests.
    Handler handler;
    {
        std::lock_guard lock(mutex);
        // Recorded before the handler runs, so a request that hangs or finds no route is counted
        // as well. The target keeps the query, while routes and CountRequests go by the path
        // without it.
        seen.push_back({request.method, request.target, request.path, request.headers});
        const auto found = routes.find(request.path);
        if (found != routes.end())
            handler = found->second;
    }
    if (handler) {
        handler(request, response);
    } else {
        response.status = 404;
        response.set_content("not found", "text/plain");
    }
}

}  // namespace velmora::test
