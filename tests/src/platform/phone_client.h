#pragma once
// A phone page's socket stand-in for tests: a Boost.Beast WebSocket client
// over TLS on the loopback address, which takes the server's self-signed
// certificate as a phone does after its one-time exception.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace wstest {

class PhoneClient {
public:
    using Tls = boost::beast::ssl_stream<boost::asio::ip::tcp::socket>;

    PhoneClient() { ctx_.set_verify_mode(boost::asio::ssl::verify_none); }

    // Opens the socket at `target` ("/ws?t=..."). False with the HTTP status
    // of the refusal (0 when the connection itself failed).
    bool connect(int port, const std::string& target, int* status = nullptr) {
        namespace ws = boost::beast::websocket;
        ws_ = std::make_unique<ws::stream<Tls>>(io_, ctx_);
        boost::system::error_code ec;
        auto& socket = boost::beast::get_lowest_layer(*ws_);
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
        if (!ec) ws_->next_layer().handshake(boost::asio::ssl::stream_base::client, ec);
        ws::response_type res;
        if (!ec) ws_->handshake(res, "127.0.0.1", target, ec);
        if (status) *status = static_cast<int>(res.result_int());
        if (ec) {
            ws_.reset();
            return false;
        }
        closed_ = false;
        pending_ = false;
        return true;
    }

    bool send(const std::string& text) {
        if (!ws_) return false;
        boost::system::error_code ec;
        ws_->text(true);
        ws_->write(boost::asio::buffer(text), ec);
        return !ec;
    }

    // One message from the server; false when none came within a moment
    // or the socket ended.
    bool read(std::string& out) {
        if (!ws_) return false;
        arm();
        run(std::chrono::milliseconds(50));
        if (inbox_.empty()) return false;
        out = inbox_.front();
        inbox_.erase(inbox_.begin());
        return true;
    }

    // True while the server keeps the socket open (nothing ended it within
    // a moment).
    bool still_open() {
        if (!ws_) return false;
        arm();
        run(std::chrono::milliseconds(200));
        return !closed_;
    }

    void close() { ws_.reset(); }

    // The HTTP status of a plain GET of `target`, and its body.
    static int get(int port, const std::string& target, std::string* body = nullptr) {
        namespace http = boost::beast::http;
        boost::asio::io_context io;
        boost::asio::ssl::context ctx{boost::asio::ssl::context::tls_client};
        ctx.set_verify_mode(boost::asio::ssl::verify_none);
        Tls stream(io, ctx);
        boost::system::error_code ec;
        boost::beast::get_lowest_layer(stream).connect(
            {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
        if (!ec) stream.handshake(boost::asio::ssl::stream_base::client, ec);
        if (ec) return 0;
        http::request<http::empty_body> req{http::verb::get, target, 11};
        req.set(http::field::host, "127.0.0.1");
        http::write(stream, req, ec);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> res;
        if (!ec) http::read(stream, buffer, res, ec);
        if (ec && ec != http::error::end_of_stream) return 0;
        if (body) *body = res.body();
        return static_cast<int>(res.result_int());
    }

private:
    // One read is kept waiting; the io context runs only for a bounded
    // while, so a test cannot hang on a quiet socket.
    void arm() {
        if (pending_ || closed_) return;
        pending_ = true;
        buffer_.clear();
        ws_->async_read(buffer_, [this](boost::system::error_code ec, std::size_t) {
            pending_ = false;
            if (ec) {
                closed_ = true;
                return;
            }
            inbox_.push_back(boost::beast::buffers_to_string(buffer_.data()));
            arm();
        });
    }
    void run(std::chrono::milliseconds ms) {
        io_.restart();
        io_.run_for(ms);
    }

    boost::beast::flat_buffer buffer_;
    std::vector<std::string> inbox_;
    bool pending_ = false;
    bool closed_ = false;
    boost::asio::io_context io_;
    boost::asio::ssl::context ctx_{boost::asio::ssl::context::tls_client};
    std::unique_ptr<boost::beast::websocket::stream<Tls>> ws_;
};

// Waits for a server thread to have done something: at most `seconds`.
inline bool eventually(const std::function<bool()>& done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace wstest
