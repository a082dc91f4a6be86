#include "src/sports/baseball/Load_Text.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"

namespace {

void set_text(ws::Text* label, const char* text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

void Load_Text::start() {
    using Scene = scenes::BaseballScene;
    BC = Manager ? Manager->get_component<BaseBall_Controller>() : nullptr;
    BB = BBO ? BBO->get_component<BaseBall_Ball>() : nullptr;
    BP = Sam ? Sam->get_component<BaseBall_Player>() : nullptr;
    if (!BC) kit::report_missing_component(Scene::kManager, type_name());
    if (!BB) kit::report_missing_component(Scene::kBall, type_name());
    if (!BP) kit::report_missing_component(Scene::kBatter, type_name());
    ballRenderer_ = BBO ? BBO->get_component<ws::MeshRenderer>() : nullptr;
    ShowBall(false);
    set_text(m_Ready, Ready);
    set_text(m_Strike, Blank);
    set_text(m_Hit, Blank);
    set_text(m_HomeRun, Blank);
    set_text(m_Faul, Blank);
    enable = false;
    lastFrame_ = world().time().time;
}

void Load_Text::update() {
    Again();
    if (enable || !BB) return;
    // In this order: a later call overrides an earlier one in the same frame.
    if (BB->Strike) {
        Show(Strike, Blank, Blank, Blank, Blank);
        Wait(kCallFreeze);
    }
    if (BB->HomeRun) {
        Show(Blank, Blank, HomeRun, Blank, Blank);
        Wait(kCallFreeze);
    }
    if (BB->Hit) {
        Show(Blank, Hit, Blank, Blank, Blank);
        Wait(kCallFreeze);
    }
    if (BB->Ready) Show(Blank, Blank, Blank, Blank, Blank);
    if (BB->Faul) {
        Show(Blank, Blank, Blank, Blank, Faul);
        Wait(kCallFreeze);
    }
}

void Load_Text::Again() {
    ReadyTime -= world().time().delta_time;
    // The countdown shows the ceiling of the time left through 0, until it
    // is cleared below -1.
    const int shown = static_cast<int>(std::ceil(ReadyTime));
    if (TimeText && shown != shownTime_ && ReadyTime >= kClearAt) {
        TimeText->text = ws::to_text(static_cast<float>(shown));
        shownTime_ = shown;
    }
    if (ReadyTime < kClearAt) {
        set_text(TimeText, Blank);
        set_text(m_Ready, Blank);
    }
    if (ReadyTime < kShowBallAt) ShowBall(true);
}

void Load_Text::Show(const char* strike, const char* hit, const char* homeRun, const char* ready, const char* faul) {
    set_text(m_Strike, strike);
    set_text(m_Hit, hit);
    set_text(m_HomeRun, homeRun);
    set_text(m_Ready, ready);
    set_text(m_Faul, faul);
}

// A Wait started now ends i seconds later; one started on the frame after
// the latest of the current span extends that span.
void Load_Text::Wait(int i) {
    const double now = world().time().time;
    const double due = now + i;
    if (spanCount_ > 0) {
        WaitSpan& last = spans_[static_cast<size_t>(spanCount_ - 1)];
        if (now - lastFrame_ <= 0.0 || due - last.last <= (now - lastFrame_) * 1.5) {
            last.last = due;
            ++last.count;
            return;
        }
    }
    if (spanCount_ == kSpans) {
        // Full: the newest span absorbs the wait, which then ends no
        // earlier than it would have alone.
        WaitSpan& last = spans_[static_cast<size_t>(kSpans - 1)];
        last.last = due;
        ++last.count;
        return;
    }
    spans_[static_cast<size_t>(spanCount_++)] = {due, due, 1};
}

// Timed sequences resume after every update of the frame: the waits end
// there too.
void Load_Text::late_update() { RunDueWaits(); }

// Every Wait whose time has come sets the freeze, once in the frame it ends.
void Load_Text::RunDueWaits() {
    const double now = world().time().time;
    int finished = 0;
    for (int k = 0; k < spanCount_; ++k) {
        WaitSpan& s = spans_[static_cast<size_t>(k)];
        if (s.first > now) continue;
        enable = true;
        if (s.last <= now) {
            s.count = 0;
            ++finished;
        } else {
            // The waits of the span that end up to now are over.
            const double step = s.count > 1 ? (s.last - s.first) / (s.count - 1) : 0.0;
            const int over = step > 0.0 ? static_cast<int>(std::floor((now - s.first) / step)) + 1 : s.count;
            s.count -= over;
            s.first += step * over;
        }
    }
    if (finished > 0) {
        int w = 0;
        for (int k = 0; k < spanCount_; ++k) {
            if (spans_[static_cast<size_t>(k)].count > 0) spans_[static_cast<size_t>(w++)] = spans_[static_cast<size_t>(k)];
        }
        spanCount_ = w;
    }
    lastFrame_ = now;
}

int Load_Text::pending_waits() const {
    int n = 0;
    for (int k = 0; k < spanCount_; ++k) n += spans_[static_cast<size_t>(k)].count;
    return n;
}

void Load_Text::ShowBall(bool shown) {
    if (ballRenderer_) ballRenderer_->visible = shown;
}
