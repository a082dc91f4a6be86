/*
 * Joins a phone and a motion gamepad to the watch gesture service as further sources, and keeps
 * their settings, pairing and calibration in the preferences. frame_begin() drives it: the first
 * frame registers the sources, and each frame pumps the devices, saves a finished calibration and
 * gives the viewer's head to the phone or takes it back. The service owns the added sources;
 * phone_ and gamepad_ are borrowed pointers, so a phone source must give up the head before it is
 * removed. When both devices are live, the phone is the active one.
 */
#include "src/platform/MotionLink.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "src/platform/GestureGamepadSource.h"
#include "src/platform/GesturePhoneSource.h"
#include "src/platform/GestureService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/PhoneSecurity.h"

namespace platform {

namespace {

// The phone server's files go beside the preferences file; preferences without a file fall back to
// the default data folder.
std::filesystem::path data_folder() {
    const std::filesystem::path prefs = ws::Preferences::current().file();
    return prefs.empty() ? ws::resolve_data_dir("") : prefs.parent_path();
}

// When nothing readable is stored for the device, the motion keeps the calibration it has.
void load_calibration(MotionTilt& motion, const char* device) {
    const std::string text = ws::Preferences::current().get_string(std::string(MotionLink::kPrefCalibration) + device);
    if (const auto c = MotionCalibration::from_text(text)) motion.set_calibration(*c);
}

} // namespace

MotionLink* MotionLink::of(ws::World& world) { return world.system<MotionLink>(); }

GestureService* MotionLink::service(ws::World& world) { return world.system<GestureService>(); }

// These words also end the calibration keys: finish_calibration() saves under them, while
// load_calibration() is called with "phone" and "gamepad" written out. Change one without the
// other and saved calibrations are no longer found.
std::string MotionLink::device_name(Device d) {
    switch (d) {
    case Device::None: return "none";
    case Device::Phone: return "phone";
    case Device::Gamepad: return "gamepad";
    }
    return "none";
}

void MotionLink::first_frame(ws::World& world) {
    // Set before the service is looked up, so a run without a gesture service is not tried again
    // every frame; phone_ and gamepad_ then stay unset.
    started_ = true;
    GestureService* s = service(world);
    if (!s) return;
    ws::Preferences& prefs = ws::Preferences::current();
    address_ = prefs.get_string(kPrefAddress, kAllAddresses);
    // A phone chosen by --watch is the service's own main source. It is not marked as owned by the
    // link, so switching it off stops its server but leaves the source in place. Its address
    // replaces the stored one for this launch without being saved.
    if (auto* primary = dynamic_cast<GesturePhoneSource*>(&s->source())) {
        phone_ = primary; // --watch phone: on for this launch, wherever it was told to listen
        address_ = primary->config().address;
    }
    gamepad_ = static_cast<GestureGamepadSource*>(&s->add_source(std::make_unique<GestureGamepadSource>()));
    load_calibration(gamepad_->motion(), "gamepad");
    std::string error;
    if (phone_ || prefs.get_string(kPrefSource) == "phone") {
        if (!open_phone(world, error)) ws::Log::error("Phone controller: " + error);
    }
}

bool MotionLink::open_phone(ws::World& world, std::string& error) {
    GestureService* s = service(world);
    if (!s) {
        error = "this run has no watch gesture service";
        return false;
    }
    // A source that is already there is used again, whether it came from --watch or from an
    // earlier call. Only one made here is marked as the link's own.
    if (!phone_) {
        PhoneServer::Config config;
        config.address = address_;
        phone_ = static_cast<GesturePhoneSource*>(&s->add_source(std::make_unique<GesturePhoneSource>(config)));
        phone_owned_by_link_ = true;
    }
    load_calibration(phone_->motion(), "phone");
    // The stored pairing is handed over before the server opens, so it is in place for the first
    // connection.
    phone_->server().set_pairing(ws::Preferences::current().get_string(kPrefPairing));
    if (!phone_->open(data_folder(), error)) return false;
    ws::Log::debug("Phone controller on: " + phone_->describe() + (paired() ? "" : "; no phone paired yet"));
    return true;
}

bool MotionLink::set_phone_on(ws::World& world, bool on, std::string& error) {
    // This may be called before the first frame, and the stored address and the --watch source
    // must be known before a phone is opened.
    if (!started_) first_frame(world);
    ws::Preferences& prefs = ws::Preferences::current();
    if (on) {
        // Saved before opening is tried, so the choice stands even if opening fails, and the next
        // launch tries again.
        prefs.set_string(kPrefSource, "phone");
        prefs.save();
        return open_phone(world, error);
    }
    prefs.set_string(kPrefSource, "watch");
    prefs.save();
    if (!phone_) return true;
    if (phone_owned_by_link_) {
        drop_phone(world);
    } else {
        release_head(world);
        phone_->server().stop();
    }
    // The pairing address names a server that has stopped, so it must not be shown any longer.
    pairing_url_.clear();
    ws::Log::debug("Phone controller off: nothing listens for a phone");
    return true;
}

void MotionLink::release_head(ws::World& world) {
    if (!head_from_phone_) return;
    ws::RenderSystem* r = ws::RenderSystem::of(world);
    // Another source may have taken the head since, and then it is left alone. The comparison
    // needs phone_, so this has to run before phone_ is cleared.
    if (r && r->head_pose_source() == phone_) r->set_head_pose_source(nullptr);
    head_from_phone_ = false;
}

// Only for a source that the link added itself: phone_ must be set and the service present.
void MotionLink::drop_phone(ws::World& world) {
    release_head(world); // the render system must not keep a source that goes
    service(world)->remove_source(phone_);
    phone_ = nullptr;
    phone_owned_by_link_ = false;
}

bool MotionLink::phone_on() const { return phone_ && phone_->opened(); }

bool MotionLink::paired() const { return !ws::Preferences::current().get_string(kPrefPairing).empty(); }

std::string MotionLink::new_pairing(ws::World&) {
    if (!phone_on()) return {};
    const std::string token = make_phone_token();
    // Nothing has changed up to here, so a failure to make a token leaves the earlier pairing
    // working.
    if (token.empty()) return {};
    const std::string hash = phone_token_hash(token);
    ws::Preferences& prefs = ws::Preferences::current();
    // Only the hash is stored, so the address with its token cannot be rebuilt from the
    // preferences; a lost one needs a new pairing.
    prefs.set_string(kPrefPairing, hash);
    prefs.save();
    phone_->server().set_pairing(hash); // the old token is refused from now on
    pairing_url_ = url_for(token);
    ws::Log::debug("Phone controller: a new pairing code was made; an earlier phone is disconnected");
    return pairing_url_;
}

std::string MotionLink::url_for(const std::string& token) const {
    return "https://" + reachable_address() + ":" + std::to_string(phone_->server().port()) + "/?t=" + token;
}

std::vector<std::string> MotionLink::local_addresses() {
    std::vector<std::string> out;
    std::vector<std::string> loopback;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {"127.0.0.1"};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address, hence the null test before the family is
        // read. IPv4 alone is listed.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        ((ntohl(in->sin_addr.s_addr) >> 24) == 127 ? loopback : out).emplace_back(text);
    }
    ::freeifaddrs(list);
    // Loopback addresses go last, so front() is one that other machines may reach whenever there
    // is one. The list is never empty, which reachable_address() relies on.
    out.insert(out.end(), loopback.begin(), loopback.end());
    if (out.empty()) out.emplace_back("127.0.0.1");
    return out;
}

void MotionLink::set_listen_address(ws::World& world, const std::string& address) {
    address_ = address;
    ws::Preferences::current().set_string(kPrefAddress, address);
    ws::Preferences::current().save();
    if (!phone_on() || !phone_owned_by_link_) return;
    // The server moves: a new source on the new address, the pairing kept.
    std::string error;
    // open_phone() makes a source with the new address only when phone_ is null, so the old one
    // has to go first.
    drop_phone(world);
    if (!open_phone(world, error)) {
        ws::Log::error("Phone controller: " + error);
        pairing_url_.clear();
        return;
    }
    // The same pairing at the new address.
    const size_t token = pairing_url_.find("/?t=");
    // The 4 skips the length of "/?t=", leaving the bare token to be put behind the new address
    // and port.
    if (token != std::string::npos) pairing_url_ = url_for(pairing_url_.substr(token + 4));
}

std::string MotionLink::listen_address() const { return address_; }

std::string MotionLink::reachable_address() const {
    // The all-interfaces address can be listened on but not dialled, so a real one is shown in its
    // place.
    if (address_ != kAllAddresses) return address_;
    return local_addresses().front();
}

MotionLink::Device MotionLink::active_device() const {
    if (phone_ && phone_->live()) return Device::Phone;
    if (gamepad_ && gamepad_->live()) return Device::Gamepad;
    return Device::None;
}

std::string MotionLink::status_text() const {
    std::string phone = "Phone controller off";
    if (phone_on()) {
        const std::string where = reachable_address() + ":" + std::to_string(phone_->server().port());
        switch (phone_->server().state()) {
        case PhoneServer::State::Connected: phone = "Phone connected (" + where + ")"; break;
        case PhoneServer::State::Waiting:
            phone = (paired() ? "Phone paired, not connected (" : "Waiting for a phone (") + where + ")";
            break;
        case PhoneServer::State::Off: phone = "Phone controller stopped"; break;
        }
    }
    const std::string pad =
        gamepad_ && gamepad_->live() ? "Motion gamepad: " + gamepad_->name() : std::string("No motion gamepad");
    return phone + "\n" + pad;
}

// The pointers lead into the active source and must not be kept across a change of device or the
// removal of the phone. The sample is null until the device has sent one; with no live device
// there is no calibrator or motion either.
MotionLink::Active MotionLink::active() const {
    switch (active_device()) {
    case Device::Phone:
        return {&phone_->motion(), &phone_->calibrator(), phone_->has_sample() ? &phone_->last_sample() : nullptr};
    case Device::Gamepad:
        return {&gamepad_->motion(), &gamepad_->calibrator(),
                gamepad_->has_sample() ? &gamepad_->last_sample() : nullptr};
    case Device::None: break;
    }
    return {};
}

MotionCalibrator* MotionLink::calibrator() { return active().calibrator; }

MotionTilt* MotionLink::active_motion() { return active().motion; }

bool MotionLink::last_sample(MotionSample& out) const {
    const Active a = active();
    if (!a.sample) return false;
    out = *a.sample;
    return true;
}

bool MotionLink::begin_calibration(double now) {
    MotionCalibrator* c = calibrator();
    if (!c) return false;
    c->begin(now);
    // Sent at the start, so that the answer can be in by the time finish_calibration() reads the
    // round trip.
    if (active_device() == Device::Phone) phone_->server().ping(); // the link's delay, for boxing
    return true;
}

void MotionLink::finish_calibration(Device d, MotionCalibrator& c) {
    MotionCalibration result = c.result();
    // The link's delay: half a round trip and half a report period for the
    // phone (its page samples at kPhoneSendHz); half a report period for
    // the gamepad. Boxing's judgement may shift its window by it.
    if (d == Device::Phone) {
        const double rtt = phone_->server().round_trip();
        // A round trip of 0.04 s gives 0.02 + 0.0167 = 0.0367 s. Without a measured one, only the
        // half report period of 0.0167 s is left.
        result.timing_offset = static_cast<float>((rtt > 0.0 ? rtt / 2.0 : 0.0) + 0.5 / 30.0);
        phone_->motion().set_calibration(result);
    } else {
        result.timing_offset = static_cast<float>(0.5 / GestureGamepadSource::kReportHz);
        gamepad_->motion().set_calibration(result);
    }
    launch_state().input.motion_timing_offset = result.timing_offset;
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_string(std::string(kPrefCalibration) + device_name(d), result.to_text());
    prefs.save();
    // The result was copied out above, so nothing is lost. A calibrator left at Done would be
    // finished and saved again on every frame.
    c.cancel();
    ws::Log::debug("Motion calibration of the " + device_name(d) + ": " + result.to_text());
}

void MotionLink::follow_viewer(ws::World& world) {
    ws::RenderSystem* render = ws::RenderSystem::of(world);
    const ws::Input* input = ws::Input::of(world);
    if (!render || !input) return;
    const bool want = phone_ && phone_->live() && input->viewer_active();
    // The phone takes the head only when no other source has it, and the flag remembers that the
    // link did so. release_head() does nothing without that flag, so calling it on each frame
    // without a wish is harmless.
    if (want && render->head_pose_source() == nullptr) {
        render->set_head_pose_source(phone_);
        head_from_phone_ = true;
        ws::Log::debug("Viewer: the phone's orientation turns the head");
    } else if (!want) {
        release_head(world);
    }
}

void MotionLink::frame_begin(ws::World& world) {
    if (!started_) first_frame(world);
    // Unscaled time keeps devices and calibration running while the game is slowed or paused.
    const double now = world.time().unscaled_time;
    if (phone_) {
        phone_->pump(now);
        const bool connected = phone_->live();
        // Acts only on the frame the phone connects, so a player who turns watch control off
        // afterwards is not overruled until the phone connects anew.
        if (connected && !phone_was_connected_) {
            launch_state().input.WatchC = true; // a paired phone plays this launch by watch
            ws::Log::debug("Phone controller: a phone is the wrist now (watch control on)");
        }
        phone_was_connected_ = connected;
        if (phone_->calibrator().step() == MotionCalibrator::Step::Done) finish_calibration(Device::Phone, phone_->calibrator());
    }
    if (gamepad_) {
        gamepad_->pump(world, now);
        gamepad_->calibrator().tick(now);
        if (gamepad_->calibrator().step() == MotionCalibrator::Step::Done) {
            finish_calibration(Device::Gamepad, gamepad_->calibrator());
        }
    }
    // The phone's tick comes after its Done check, so a calibration that this tick completes is
    // saved on the next frame; the gamepad's is saved in the same one.
    if (phone_) phone_->calibrator().tick(now);
    follow_viewer(world);
}

} // namespace platform
