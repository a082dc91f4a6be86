#pragma once
// Motion_Options: the motion options screen's component. It switches the
// phone controller on and off, chooses the address it listens on, makes a
// pairing (its QR code and address), sets the wearing hand, runs the
// calibration and shows the "swing now" check: each movement of the active
// device as the game sees it. Its labels are brought up to date every frame
// from the world's MotionLink, without building text when nothing changed.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace ws {
class Image;
class Text;
} // namespace ws

class Motion_Options : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Motion_Options"; }

    ws::Text* PhoneText = nullptr;   // the phone switch's caption
    ws::Text* AddressText = nullptr; // the address switch's caption
    ws::Text* HandText = nullptr;    // the hand switch's caption
    ws::Text* Status = nullptr;      // where the phone controller listens, its state
    ws::Text* Url = nullptr;         // the pairing address
    ws::Text* Source = nullptr;      // the active motion source and its state
    ws::Text* Prompt = nullptr;      // the calibration's instruction
    ws::Text* Check = nullptr;       // the "swing now" check
    ws::Image* Qr = nullptr;         // the pairing's QR code

    void Btn_Phone();
    void Btn_Address();
    void Btn_Pair();
    void Btn_Hand();
    void Btn_Calibrate();
    void Btn_Back();

    void start() override;
    void update() override;

    // Seconds a movement stays named in the check.
    static constexpr double kMovementShown = 1.0;
    // A change of tilt within one report that the check calls a swing.
    static constexpr float kSwingChange = 1.5f;

private:
    void show_pairing();
    void refresh_captions();
    void refresh_check();

    std::string error_;
    std::string shown_url_;
    std::string scratch_;
    const char* movement_ = "";
    double movement_until_ = 0.0;
    float last_x_ = 0.0f;
    bool have_last_ = false;
    int status_key_ = -1; // what the status label shows (the state it was built for)
};
