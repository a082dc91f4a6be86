#pragma once
// Slider: a value between min and max, set by code or by pressing and
// dragging along its rectangle. Scrollbar: a handle of a given size that
// slides over 0..1. Both tell their listeners of every change.

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ws {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    std::string_view type_name() const override { return "Slider"; }

    SlideDirection direction = SlideDirection::LeftToRight;
    // The fill bar, stretched from the start to the value (optional).
    RectTransform* fill_rect = nullptr;

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_range(float min, float max);
    bool whole_numbers() const { return whole_; }
    void set_whole_numbers(bool whole);

    float value() const { return value_; }
    // Limited to the range, rounded when whole numbers.
    void set_value(float v) { set(v, true); }
    void set_value_without_notify(float v) { set(v, false); }
    float normalized_value() const;
    void set_normalized_value(float t);

    UiEvent<float>& on_value_changed() { return on_value_changed_; }

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    void set(float v, bool notify);
    void set_from_pointer(Vector2 screen_point);
    void update_visuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    UiEvent<float> on_value_changed_;
};

class Scrollbar : public Selectable, public DragHandler {
public:
    std::string_view type_name() const override { return "Scrollbar"; }

    SlideDirection direction = SlideDirection::LeftToRight;
    RectTransform* handle_rect = nullptr;
    // 0: continuous; otherwise the value snaps to that many positions.
    int number_of_steps = 0;

    float size() const { return size_; }
    void set_size(float s);
    float value() const { return value_; }
    void set_value(float v) { set(v, true); }
    void set_value_without_notify(float v) { set(v, false); }

    UiEvent<float>& on_value_changed() { return on_value_changed_; }

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    void set(float v, bool notify);
    void update_visuals();

    float size_ = 0.2f;
    float value_ = 0.0f;
    UiEvent<float> on_value_changed_;
};

} // namespace ws
