/*
 * Runs an HTTPS and WebSocket server on one background thread and carries phone messages to the
 * game. Coroutines on one io_context do the network work: accept_loop starts serve for each
 * connection, which checks the request and either answers it or goes on to run_socket, where
 * handle files each message. The current phone and its rate gate belong to that thread, while the
 * pairing hash, samples, counters and ping times are shared under a mutex. Calls from the game
 * either take that mutex briefly or post work to the io_context, so they never touch the socket
 * directly. start builds a fresh Impl, and stop joins the thread before taking anything apart.
 */
#include "src/platform/PhoneServer.h"

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/core/log.h"
#include "src/platform/PhonePage.h"
#include "src/platform/PhoneSecurity.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

// A socket message larger than this closes the socket (a message up to it
// is read and dropped as too long, and counted).
constexpr std::size_t kMaxSocketRead = 16 * 1024;
// Samples waiting for the game at most; a stalled game keeps the newest.
constexpr std::size_t kMaxInbox = 512;
// A request's header must come within this time after the handshake, so an
// idle connection cannot hold a slot.
constexpr auto kRequestTimeout = std::chrono::seconds(10);

// A steady clock, so a change of the system time cannot bend arrival times or round trips. The
// values are good only for comparing with each other.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// The path and the token of a request target ("/ws?t=..."); an empty token
// when there is none or the query holds anything else.
struct Target {
    // Both are views into the request's own text, so the request must outlive them.
    std::string_view path;
    std::string_view token;
};
// For "/ws?t=ab12" the '?' is at 3, so the path is "/ws" and the value starts at 6: "ab12".
// "/?t=ab&x=1" gives an empty token because of the '&'. Nothing is percent-decoded.
Target read_target(std::string_view target) {
    Target t;
    const size_t q = target.find('?');
    t.path = target.substr(0, q);
    if (q != std::string_view::npos && target.substr(q + 1).starts_with("t=")) {
        const std::string_view value = target.substr(q + 3);
        if (value.find_first_of("&#") == std::string_view::npos) t.token = value;
    }
    return t;
}

} // namespace

// One phone's socket with its queue of outgoing texts. It is held by shared_ptr, because the
// reading coroutine and a write in progress both need it and either may finish last.
struct PhoneSession {
    explicit PhoneSession(TlsStream&& stream) : ws(std::move(stream)) {}
    websocket::stream<TlsStream> ws;
    // The front text is the one being written and must stay in place until that write ends. Adding
    // at the back of a deque does not move it.
    std::deque<std::string> outbox;
    bool writing = false;
};

// All that one run of the server needs, made anew by each successful start, so counters and
// samples begin empty. Members in the first group may be used without the lock on the server
// thread, or by others only while that thread is not running.
struct PhoneServer::Impl {
    asio::io_context io{1};
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    std::optional<tcp::acceptor> acceptor;
    std::thread thread;

    // The server thread's own.
    std::shared_ptr<PhoneSession> phone;
    PhoneGate gate;

    // Shared with the main thread.
    mutable std::mutex mutex;
    // A copy of PhoneServer::pairing_, which the server thread must not read.
    std::string pairing_hash;
    std::vector<PhoneSample> inbox;
    Stats stats;
    // Atomic, so state() can read it without waiting for the mutex.
    std::atomic<int> state{static_cast<int>(State::Off)};
    std::uint64_t ping_number = 0;
    double ping_sent = 0.0;
    // Negative until a first ping has been answered.
    double round_trip = -1.0;

    // Looks at the hash anew for each request, so a new pairing counts from the next request on.
    bool token_ok(std::string_view token) {
        std::lock_guard lock(mutex);
        return phone_token_matches(token, pairing_hash);
    }

    // Takes the counter as a member pointer, as in count(&Stats::pages), so the locking is written
    // once.
    void count(std::uint64_t Stats::*field) {
        std::lock_guard lock(mutex);
        ++(stats.*field);
    }

    // Takes the mutex, which is not recursive. handle already holds it and therefore has its own
    // way of counting drops.
    void drop(PhoneDrop reason) {
        std::lock_guard lock(mutex);
        ++stats.dropped[static_cast<size_t>(reason)];
    }

    awaitable<void> accept_loop() {
        for (;;) {
            tcp::socket socket = co_await acceptor->async_accept(use_awaitable);
            // Each connection gets its own coroutine, so a slow handshake does not keep the next
            // phone waiting.
            asio::co_spawn(io, serve(std::move(socket)), asio::detached);
        }
    }

    static awaitable<void> answer(TlsStream& stream, unsigned version, http::status status, std::string text) {
        http::response<http::string_body> res{status, version};
        res.set(http::field::content_type, "text/plain; charset=utf-8");
        res.set(http::field::cache_control, "no-store");
        res.body() = std::move(text);
        // One answer per connection: serve returns after it and does not read a second request.
        res.keep_alive(false);
        res.prepare_payload();
        co_await http::async_write(stream, res, use_awaitable);
    }

    // Takes a connection from the handshake to its end. The checks run in order: method, path,
    // token, then the kind of request and whether a phone is already there. A caller without the
    // token therefore learns nothing about a connected phone.
    awaitable<void> serve(tcp::socket socket) {
        try {
            TlsStream stream(std::move(socket), ssl);
            // One deadline for all that follows on this stream, the handshake, the request and a
            // plain answer, until it is changed below.
            beast::get_lowest_layer(stream).expires_after(kRequestTimeout);
            co_await stream.async_handshake(asio::ssl::stream_base::server, use_awaitable);
            beast::flat_buffer buffer;
            // An empty body type makes the parser fail on a request that carries a body.
            http::request_parser<http::empty_body> parser;
            parser.header_limit(8 * 1024);
            co_await http::async_read(stream, buffer, parser, use_awaitable);
            http::request<http::empty_body> req = parser.release();
            const Target target = read_target(req.target());
            if (req.method() != http::verb::get) {
                co_await answer(stream, req.version(), http::status::method_not_allowed, "GET only\n");
                co_return;
            }
            if (target.path != "/" && target.path != "/ws") {
                co_await answer(stream, req.version(), http::status::not_found, "Not found\n");
                co_return;
            }
            if (!token_ok(target.token)) {
                count(&Stats::refused_token);
                co_await answer(stream, req.version(), http::status::forbidden,
                                "This pairing code is not valid (any more). Scan the code the game shows now.\n");
                co_return;
            }
            if (target.path == "/") {
                if (websocket::is_upgrade(req)) {
                    co_await answer(stream, req.version(), http::status::not_found, "The socket is at /ws\n");
                    co_return;
                }
                co_await serve_page(stream, req.version());
                co_return;
            }
            if (!websocket::is_upgrade(req)) {
                co_await answer(stream, req.version(), http::status::bad_request, "A WebSocket goes here\n");
                co_return;
            }
            if (phone) {
                count(&Stats::refused_busy);
                co_await answer(stream, req.version(), http::status::conflict, "Another phone is connected\n");
                co_return;
            }
            // The WebSocket layer brings its own timeouts, set below. The old deadline would
            // otherwise cut a healthy socket after ten seconds.
            beast::get_lowest_layer(stream).expires_never();
            auto session = std::make_shared<PhoneSession>(std::move(stream));
            session->ws.read_message_max(kMaxSocketRead);
            session->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            // The upgrade request has already been read from the stream, so it is handed over here
            // instead of being awaited again.
            co_await session->ws.async_accept(req, use_awaitable);
            co_await run_socket(session);
        } catch (const std::exception&) {
            // A phone that went away, a handshake refused by the browser
            // (the certificate not yet accepted), a timeout: nothing to keep.
        }
    }

    awaitable<void> serve_page(TlsStream& stream, unsigned version) {
        http::response<http::string_body> res{http::status::ok, version};
        res.set(http::field::content_type, "text/html; charset=utf-8");
        res.set(http::field::cache_control, "no-store");
        // The token is in the address: no page it links to may learn it.
        res.set("Referrer-Policy", "no-referrer");
        // Allows the page's inline script and style and secure WebSocket connections; anything
        // else it tries to load is blocked.
        res.set("Content-Security-Policy",
                "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; connect-src wss:");
        res.set("X-Content-Type-Options", "nosniff");
        res.body() = std::string(kPhonePage);
        res.keep_alive(false);
        res.prepare_payload();
        // Counted before the write, so a page whose sending fails is counted too.
        count(&Stats::pages);
        co_await http::async_write(stream, res, use_awaitable);
    }

    // Makes the session the current phone and reads until the socket fails or closes. The loop has
    // no other way out: async_read throws at the end, whether the phone left, a timeout struck or
    // close_phone cut the connection.
    awaitable<void> run_socket(std::shared_ptr<PhoneSession> session) {
        phone = session;
        gate.reset();
        count(&Stats::connections);
        state = static_cast<int>(State::Connected);
        ws::Log::debug("Phone controller: a phone connected");
        beast::flat_buffer buffer;
        try {
            for (;;) {
                // async_read appends to the buffer, so without this each message would begin with
                // the ones before it.
                buffer.clear();
                co_await session->ws.async_read(buffer, use_awaitable);
                handle(session->ws.got_text(), beast::buffers_to_string(buffer.data()));
            }
        } catch (const boost::system::system_error& e) {
            // Such a message never reaches handle, so it is counted here as received and dropped
            // to keep the totals in step.
            if (e.code() == websocket::error::message_too_big) {
                count(&Stats::received);
                drop(PhoneDrop::TooLong);
            }
        }
        if (phone == session) {
            phone.reset();
            if (acceptor) state = static_cast<int>(State::Waiting);
            ws::Log::debug("Phone controller: the phone disconnected");
        }
    }

    // Counts a message and files it under one lock. It ends as a stored sample, a pong, or a drop
    // with one reason. The cheap checks of type and length come before the gate and the parser,
    // and pongs pass the gate like samples.
    void handle(bool text, const std::string& message) {
        const double now = steady_seconds();
        std::lock_guard lock(mutex);
        ++stats.received;
        const auto dropped = [this](PhoneDrop r) { ++stats.dropped[static_cast<size_t>(r)]; };
        if (!text) return dropped(PhoneDrop::NotText);
        if (message.size() > kMaxPhoneMessage) return dropped(PhoneDrop::TooLong);
        if (!gate.admit(now)) return dropped(PhoneDrop::TooFast);
        PhoneParse p = parse_phone_message(message);
        switch (p.kind) {
        case PhoneParse::Kind::Dropped: return dropped(p.reason);
        case PhoneParse::Kind::Pong:
            // Only the latest ping counts. If ping 7 left at 100.00 and its pong comes at 100.04,
            // the round trip is 0.04 s; a late pong for ping 6 is ignored.
            if (p.pong == ping_number && ping_sent > 0.0) round_trip = now - ping_sent;
            return;
        case PhoneParse::Kind::Sample:
            p.sample.arrival = now;
            // The oldest sample makes room for the new one. It was already counted as taken and is
            // not added to the drops.
            if (inbox.size() >= kMaxInbox) inbox.erase(inbox.begin());
            inbox.push_back(p.sample);
            ++stats.taken;
            return;
        }
    }

    // Server thread: queues a text for the phone.
    void send(std::string text) {
        // Without a phone the text is discarded, not kept for the next one.
        if (!phone) return;
        phone->outbox.push_back(std::move(text));
        flush(phone);
    }

    // Starts the next write unless one is under way, since a WebSocket stream allows one write at
    // a time. The handler calls it again, so the queue empties in order.
    void flush(const std::shared_ptr<PhoneSession>& s) {
        if (s->writing || s->outbox.empty()) return;
        s->writing = true;
        s->ws.text(true);
        // The handler holds `s`, which keeps the socket and the text being sent alive until the
        // write ends, even if the phone is reset meanwhile.
        s->ws.async_write(asio::buffer(s->outbox.front()), [this, s](beast::error_code ec, std::size_t) {
            s->writing = false;
            if (ec) {
                // The texts left have nowhere to go after a failed write. Ending the session is
                // left to the reading side.
                s->outbox.clear();
                return;
            }
            s->outbox.pop_front();
            flush(s);
        });
    }

    // Must run on the server thread. It cuts the TCP connection without a WebSocket goodbye; the
    // pending read then fails and run_socket clears `phone` and the state.
    void close_phone() {
        if (!phone) return;
        beast::error_code ec;
        beast::get_lowest_layer(phone->ws).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(phone->ws).socket().close(ec);
    }
};

std::uint64_t PhoneServer::Stats::dropped_total() const {
    std::uint64_t n = 0;
    for (const std::uint64_t d : dropped) n += d;
    return n;
}

PhoneServer::PhoneServer() = default;

// The thread has to be joined before Impl goes, as destroying a joinable std::thread ends the
// program.
PhoneServer::~PhoneServer() { stop(); }

// Stops a running server first, then sets up a new Impl on the side and installs it once
// everything has worked. After a failure the server is therefore stopped, and the port and address
// still show the earlier values.
bool PhoneServer::start(const Config& config, std::string& error) {
    stop();
    auto impl = std::make_unique<Impl>();
    impl->pairing_hash = pairing_;
    boost::system::error_code ec;
    impl->ssl.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                              asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                              asio::ssl::context::no_tlsv1_1,
                          ec);
    // The same PEM file serves for both calls: this one picks out the certificate, the next the
    // private key.
    impl->ssl.use_certificate_chain_file(config.certificate.string(), ec);
    if (!ec) impl->ssl.use_private_key_file(config.certificate.string(), asio::ssl::context::pem, ec);
    if (ec) {
        error = "the certificate " + config.certificate.string() + " cannot be used (" + ec.message() + ")";
        return false;
    }
    const asio::ip::address address = asio::ip::make_address(config.address, ec);
    if (ec) {
        error = "\"" + ws::Log::excerpt(config.address) + "\" is not an address to listen on";
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(config.port));
    tcp::acceptor& acceptor = impl->acceptor.emplace(impl->io);
    acceptor.open(endpoint.protocol(), ec);
    // Must come before bind to have an effect. It lets a restarted server use the port again while
    // old connections are still fading out.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + config.address + ":" + std::to_string(config.port) + " (" + ec.message() + ")";
        return false;
    }
    // Asks the socket and not the config, because port 0 lets the system choose.
    port_ = acceptor.local_endpoint().port();
    config_ = config;
    impl->state = static_cast<int>(State::Waiting);
    // Queued before the thread starts, since run() returns at once when there is no work.
    asio::co_spawn(impl->io, impl->accept_loop(), asio::detached);
    // The thread needs a plain pointer because the unique_ptr is moved below; the Impl itself
    // stays where it is.
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] {
        for (;;) {
            // An exception from a handler leaves run(). Calling it again carries on with the
            // remaining work, while a normal return means the context was stopped or ran out of
            // work.
            try {
                raw->io.run();
                return;
            } catch (const std::exception& e) {
                ws::Log::warning(std::string("Phone controller: ") + e.what());
            }
        }
    });
    impl_ = std::move(impl);
    ws::Log::debug("Phone controller: listening on https://" + config.address + ":" + std::to_string(port_));
    return true;
}

// Ends the loop, waits for the thread, and only then touches the phone and the acceptor, which
// nobody else can be using by that point. Impl stays, so the counters and any samples left can
// still be read. A second call does nothing.
void PhoneServer::stop() {
    if (!impl_ || !impl_->thread.joinable()) return;
    impl_->io.stop();
    impl_->thread.join();
    impl_->phone.reset();
    impl_->acceptor.reset();
    impl_->state = static_cast<int>(State::Off);
    ws::Log::debug("Phone controller: stopped (" + stats_text() + ")");
}

bool PhoneServer::running() const { return impl_ && impl_->thread.joinable(); }

// Stores the hash before the phone is cut off, so a page that reconnects at once is judged by the
// new one. Setting the same hash again also closes the socket.
void PhoneServer::set_pairing(const std::string& token_hash) {
    pairing_ = token_hash;
    if (!impl_) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->pairing_hash = token_hash;
    }
    // Posted because `phone` belongs to the server thread. The bare pointer holds, since handlers
    // run on that thread alone and it is joined before Impl is replaced or destroyed.
    if (running()) asio::post(impl_->io, [impl = impl_.get()] { impl->close_phone(); });
}

void PhoneServer::take(std::vector<PhoneSample>& out) {
    if (!impl_) return;
    std::lock_guard lock(impl_->mutex);
    // Adds to what `out` already holds, in order of arrival; the caller clears it.
    out.insert(out.end(), impl_->inbox.begin(), impl_->inbox.end());
    impl_->inbox.clear();
}

void PhoneServer::vibrate(const std::string& pattern) {
    if (!running()) return;
    // The text is copied into the handler, so `pattern` need not outlive the call.
    asio::post(impl_->io, [impl = impl_.get(), text = "v " + pattern] { impl->send(text); });
}

void PhoneServer::ping() {
    if (!running()) return;
    std::uint64_t n = 0;
    {
        std::lock_guard lock(impl_->mutex);
        n = ++impl_->ping_number;
        // Taken before the message is queued, so the round trip includes the wait for the server
        // thread. Number and time change under one lock, so handle cannot pair a new number with
        // an old time.
        impl_->ping_sent = steady_seconds();
    }
    asio::post(impl_->io, [impl = impl_.get(), text = "p " + std::to_string(n)] { impl->send(text); });
}

PhoneServer::State PhoneServer::state() const {
    return impl_ ? static_cast<State>(impl_->state.load()) : State::Off;
}

PhoneServer::Stats PhoneServer::stats() const {
    if (!impl_) return {};
    // Copies all counters under one lock, so they belong to the same moment.
    std::lock_guard lock(impl_->mutex);
    return impl_->stats;
}

double PhoneServer::round_trip() const {
    if (!impl_) return -1.0;
    std::lock_guard lock(impl_->mutex);
    return impl_->round_trip;
}

// Pongs are received but neither taken nor dropped: 120 messages with 2 pongs and 3 drops read
// "120 received, 115 taken, 3 dropped". Refusals follow the totals, and the drop reasons come last
// in brackets.
std::string PhoneServer::stats_text() const {
    const Stats s = stats();
    std::string out = std::to_string(s.received) + " received, " + std::to_string(s.taken) + " taken, " +
                      std::to_string(s.dropped_total()) + " dropped";
    std::string reasons;
    for (size_t i = 0; i < s.dropped.size(); ++i) {
        if (s.dropped[i] == 0) continue;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(s.dropped[i]) + " " +
                   std::string(phone_drop_name(static_cast<PhoneDrop>(i)));
    }
    if (s.refused_token > 0) out += ", " + std::to_string(s.refused_token) + " refused without the pairing code";
    if (s.refused_busy > 0) out += ", " + std::to_string(s.refused_busy) + " refused while a phone was connected";
    return reasons.empty() ? out : out + " (" + reasons + ")";
}

} // namespace platform
