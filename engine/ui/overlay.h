#pragma once
// Overlay: the immediate-mode interface drawn in on_gui. Positions are
// screen pixels from the top-left corner. Each frame the canvas system
// begins a frame, runs every component's on_gui and ends it; the frame's
// draw commands stay readable until the next one (tests read them, the
// renderer draws them).
//
// Besides fixed rectangles there is an automatic layout: inside an area or a
// window, horizontal and vertical groups place boxes and labels at their
// minimum sizes and share the spare width among those that stretch.
// Text is measured by a replaceable function (the window build plugs in the
// real font); the built-in one takes 0.5 em a character and 1.15 em a line.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"

namespace ws {

struct GuiStyle {
    int font_size = 0; // 0: the overlay's default size
    RectOffset margin;
    RectOffset padding;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float min_width = 0.0f;
    float min_height = 0.0f;
    float fixed_width = 0.0f; // > 0: exactly this wide
    float fixed_height = 0.0f;
    Color text_color = Color::white();
    Color background = Color::clear();
    bool word_wrap = false;
    bool stretch_width = true;
    bool stretch_height = false;

    // The defaults of the built-in skin.
    static GuiStyle box();
    static GuiStyle label();
    static GuiStyle window();
};

// Per-call layout options (as GUILayout.MinWidth and friends).
struct GuiOptions {
    float min_width = 0.0f;
    float min_height = 0.0f;
    float width = 0.0f; // > 0: fixed
    float height = 0.0f;
};

// What a window draws inside it: a callable borrowed for the length of the
// window() call, so a lambda with many captures needs no heap (as a
// std::function would).
class GuiContents {
public:
    GuiContents(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, GuiContents>>>
    GuiContents(F&& f) : object_(const_cast<void*>(static_cast<const void*>(&f))),
                         call_([](void* o, int id) { (*static_cast<std::remove_reference_t<F>*>(o))(id); }) {}
    explicit operator bool() const { return call_ != nullptr; }
    void operator()(int id) const { call_(object_, id); }

private:
    void* object_ = nullptr;
    void (*call_)(void*, int) = nullptr;
};

struct GuiCommand {
    enum class Kind { Window, Box, Label };
    Kind kind = Kind::Box;
    Rect rect; // pixels, top-left origin
    std::string text;
    GuiStyle style;
    int window_id = -1; // the window it belongs to, -1 outside windows
};

class Overlay {
public:
    using TextMeasure = std::function<Vector2(const std::string& text, int font_size)>;

    static constexpr int kDefaultFontSize = 14;
    // The content of a window starts this far inside it (the title bar).
    static constexpr RectOffset kWindowContentInset{4, 4, 19, 4};

    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void begin_frame(Vector2 screen_size);
    void end_frame();
    bool in_frame() const { return in_frame_; }
    Vector2 screen_size() const { return screen_; }
    // The finished frame's commands (during a frame: the previous one's).
    const std::vector<GuiCommand>& commands() const { return finished_; }
    // Commands whose text equals `text`, for tests and tools.
    std::vector<GuiCommand> find_text(const std::string& text) const;

    // Fixed rectangles, relative to the enclosing window when in one.
    void box(Rect rect, const std::string& text, const GuiStyle& style = GuiStyle::box());
    void label(Rect rect, const std::string& text, const GuiStyle& style = GuiStyle::label());
    // Draws the window frame with its title, then its contents, which are
    // laid out inside it (the inset above) and relative to its corner.
    // Returns the rectangle (windows do not move here).
    Rect window(int id, Rect rect, GuiContents contents, const std::string& title,
                const GuiStyle& style = GuiStyle::window());

    // Automatic layout.
    void begin_area(Rect rect);
    void end_area();
    void begin_horizontal(const GuiStyle& style = {});
    void end_horizontal();
    void begin_vertical(const GuiStyle& style = {});
    void end_vertical();
    void layout_box(const std::string& text, const GuiStyle& style = GuiStyle::box(), const GuiOptions& options = {});
    void layout_label(const std::string& text, const GuiStyle& style = GuiStyle::label(),
                      const GuiOptions& options = {});

    void set_text_measure(TextMeasure measure) { measure_ = std::move(measure); }
    // Text size of the style's font, without padding.
    Vector2 measure(const std::string& text, const GuiStyle& style) const;

private:
    struct Node;
    void emit(GuiCommand::Kind kind, Rect rect, const std::string& text, const GuiStyle& style);
    void begin_group(bool horizontal, const GuiStyle& style);
    void end_group(bool horizontal);
    void add_element(GuiCommand::Kind kind, const std::string& text, const GuiStyle& style, const GuiOptions& o);
    void open_root(Rect rect);
    void close_root();
    int new_node();
    void layout(int node, Rect rect);
    Vector2 min_size(int node) const;

    Vector2 screen_;
    bool in_frame_ = false;
    // Every frame draws into the storage of the frame before last: commands,
    // nodes and contexts are overwritten in place, so a steady interface
    // allocates nothing once its texts have had their longest length.
    std::vector<GuiCommand> current_;
    size_t current_count_ = 0;
    std::vector<GuiCommand> finished_;
    std::vector<Vector2> origins_{{0, 0}};
    int window_id_ = -1;
    // Layout nodes of this frame, by index (children refer to them so).
    std::vector<Node> nodes_;
    size_t node_count_ = 0;
    // An open area or window content: its layout tree, placed when it closes.
    struct Context {
        int root = -1;
        Rect rect;             // absolute pixels
        std::vector<int> open; // groups being filled, innermost last
    };
    std::vector<Context> contexts_;
    size_t context_count_ = 0;
    // Per-level working lists of layout(), one range per open level.
    std::vector<Vector2> layout_mins_;
    std::vector<float> layout_gaps_;
    TextMeasure measure_;
};

} // namespace ws
