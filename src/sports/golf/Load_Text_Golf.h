#pragma once
// Load_Text_Golf: the shot texts, on "/Canvas/Panel_Shot". Every frame, by
// the controller's Swing, it shows the stroke prompt and the stroke about to
// be played, the controller's call over the course (the shot's verdict:
// "Nice Shot" only for a swing in the sweet spot and straight; penalties; a
// swipe too short to swing), "On Green" at address once the ball
// has touched the green, the club's name, and when the hole is finished its
// result name, its points against par and the running total.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}
class Golf_Controller;

class Load_Text_Golf : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Load_Text_Golf"; }

    Golf_Controller* GC = nullptr; // found on "Player_Manager"
    ws::Text* m_Stroke = nullptr;
    ws::Text* m_Nice = nullptr;
    ws::Text* m_Green = nullptr;
    ws::Text* m_Score = nullptr;
    ws::Text* m_Point = nullptr;
    ws::Text* m_Wood = nullptr;
    ws::Text* m_Putter = nullptr;
    ws::Text* m_Iron = nullptr;
    ws::Text* StokeText = nullptr;
    float ReadyTime = 0.0f; // not used

    static constexpr std::string_view Blank = "";
    static constexpr std::string_view Stroke = "Stroke";
    static constexpr std::string_view Nice = "Nice Shot";
    static constexpr std::string_view Score = "Score";   // not shown
    static constexpr std::string_view Point = "m_Point"; // not shown
    static constexpr std::string_view Green = "On Green";
    static constexpr std::string_view Wood = "Wood";
    static constexpr std::string_view Putter = "Putter";
    static constexpr std::string_view Iron = "Iron";
    static constexpr std::string_view HoleinOne = "Hole in One";
    static constexpr std::string_view Albatross = "Albatross";
    static constexpr std::string_view Eagle = "Eagle";
    static constexpr std::string_view Birdie = "Birdie ";
    static constexpr std::string_view Par = "Par";
    static constexpr std::string_view Bogey = "Bogey";
    static constexpr std::string_view Doublebogey = "Double bogey";
    static constexpr std::string_view Triplebogey = "Triple bogey";
    static constexpr std::string_view quadruplebogey = "quadruple bogey";
    static constexpr std::string_view Doublepar = "Double par";

    int HolePoint = 0;   // points of the finished hole against par
    int CurrenPoint = 0; // total of the holes before it
    int Total = 0;       // running total
    bool enable = false; // not used
    bool GreenAble = false; // the ball has touched the green since the last finished hole
    float FlagDist = 0.0f;  // not used
    ws::Text* TotalText = nullptr;

    void start() override;
    void update() override;

    // Carries the total over to the next hole; called with the controller's
    // GONext by the next-hole button.
    void UpdateTotal() { CurrenPoint = Total; }

    struct HoleResult {
        std::string_view name;
        int points = 0;
    };
    // The result of a hole of that par holed in that many strokes; false
    // when no row of the table matches (no strokes, or a par outside 3..5).
    static bool ResultFor(int par, int strokes, HoleResult& out);
    // Points as shown: "+1" above zero, else the plain number ("0", "-2").
    static void PointText(int points, char (&out)[8], std::string_view& text);

private:
    void ShowHoleResult();
    void ShowClub();
    int shownStroke_ = -1000; // the number last written to StokeText
    int shownTotal_ = -1000;
    int shownPoint_ = -1000;
};
