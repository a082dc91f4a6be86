/*
 * Records the draw commands of one frame at a time. Fixed boxes and labels are emitted at once,
 * shifted by the innermost window's corner. Automatic layout first builds a tree of nodes, which
 * is measured from the leaves up and placed from the root down when its area or window closes. A
 * fixed box drawn inside an open area therefore comes before that area's elements in the command
 * list. Drawing belongs between begin_frame and end_frame, which swaps the finished commands in
 * for readers.
 */
#include "engine/ui/overlay.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ws {

// Either a group, which uses horizontal and children, or a leaf, which uses kind, text and
// options. A group's options stay at their defaults.
struct Overlay::Node {
    bool group = false;
    bool horizontal = false;
    GuiCommand::Kind kind = GuiCommand::Kind::Box;
    std::string text;
    GuiStyle style;
    GuiOptions options;
    std::vector<int> children; // indices into nodes_
};

namespace {

int font_of(const GuiStyle& s) { return s.font_size > 0 ? s.font_size : Overlay::kDefaultFontSize; }

// A width fixed by the style or by the call switches stretching off, even where stretch_width is
// set.
bool stretches_width(const GuiStyle& s, const GuiOptions& o) {
    return s.stretch_width && s.fixed_width <= 0.0f && o.width <= 0.0f;
}
bool stretches_height(const GuiStyle& s, const GuiOptions& o) {
    return s.stretch_height && s.fixed_height <= 0.0f && o.height <= 0.0f;
}

} // namespace

GuiStyle GuiStyle::box() {
    GuiStyle s;
    s.margin = {4, 4, 4, 4};
    s.padding = {4, 4, 4, 4};
    s.alignment = TextAnchor::UpperCenter;
    s.background = {0.1f, 0.1f, 0.1f, 0.7f};
    return s;
}

GuiStyle GuiStyle::label() {
    GuiStyle s;
    s.margin = {4, 4, 4, 4};
    s.padding = {2, 2, 3, 3};
    s.word_wrap = true;
    return s;
}

GuiStyle GuiStyle::window() {
    GuiStyle s = box();
    s.margin = {};
    s.padding = {8, 8, 18, 8};
    s.background = {0.15f, 0.15f, 0.15f, 0.9f};
    return s;
}

Overlay::Overlay()
    : measure_([](const std::string& text, int font_size) {
          // Lines and their widest run of characters (UTF-8 lead bytes only).
          float lines = 1, widest = 0, run = 0;
          // At size 14, "ab", a newline and "cde" make 2 lines with a widest run of 3: 21 wide and
          // 32.2 high.
          for (unsigned char c : text) {
              if (c == '\n') {
                  ++lines;
                  widest = std::max(widest, run);
                  run = 0;
              } else if ((c & 0xC0) != 0x80) {
                  ++run;
              }
          }
          // The last line has no newline after it, so its run is compared here.
          widest = std::max(widest, run);
          const float em = static_cast<float>(font_size);
          return Vector2{widest * 0.5f * em, lines * 1.15f * em};
      }) {}

// Defined here, where Node is complete: destroying the vector of nodes needs the full type.
Overlay::~Overlay() = default;

void Overlay::begin_frame(Vector2 screen_size) {
    screen_ = screen_size;
    in_frame_ = true;
    current_count_ = 0;
    origins_.assign(1, {0, 0});
    window_id_ = -1;
    context_count_ = 0;
    node_count_ = 0;
}

void Overlay::end_frame() {
    // Closing lays out the open trees and so emits commands, which emit accepts only while
    // in_frame_ is still true.
    if (context_count_ > 0) {
        Log::warning("overlay: an area or group was left open; closing it");
        while (context_count_ > 0) close_root();
    }
    in_frame_ = false;
    // Cuts off what is left of an older, longer frame; otherwise readers would find those commands
    // after the new ones.
    current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(current_count_), current_.end());
    finished_.swap(current_);
    current_count_ = 0;
}

// Returns an index because growing nodes_ can move the nodes. A reused slot still holds an earlier
// node's data, so every field must be reset here, including any added to Node later.
int Overlay::new_node() {
    if (node_count_ == nodes_.size()) nodes_.emplace_back();
    Node& n = nodes_[node_count_];
    n.group = false;
    n.horizontal = false;
    n.kind = GuiCommand::Kind::Box;
    n.text.clear();
    n.style = GuiStyle{};
    n.options = GuiOptions{};
    n.children.clear();
    return static_cast<int>(node_count_++);
}

// Returns copies, so the result outlives the frames that later overwrite the commands.
std::vector<GuiCommand> Overlay::find_text(const std::string& text) const {
    std::vector<GuiCommand> out;
    for (const GuiCommand& c : finished_) {
        if (c.text == text) out.push_back(c);
    }
    return out;
}

// Empty text bypasses the measuring function and is 0 wide and one line high, 16.1 at size 14.
Vector2 Overlay::measure(const std::string& text, const GuiStyle& style) const {
    return text.empty() ? Vector2{0, 1.15f * static_cast<float>(font_of(style))} : measure_(text, font_of(style));
}

// Every command is recorded here and takes the window_id_ in force at that moment, which for a
// laid-out element is when its area closes.
void Overlay::emit(GuiCommand::Kind kind, Rect rect, const std::string& text, const GuiStyle& style) {
    if (!in_frame_) {
        Log::warning("overlay: drawing outside the interface pass is ignored");
        return;
    }
    if (current_count_ == current_.size()) {
        current_.push_back({kind, rect, text, style, window_id_});
    } else {
        GuiCommand& c = current_[current_count_];
        c.kind = kind;
        c.rect = rect;
        c.text = text; // keeps the string's storage
        c.style = style;
        c.window_id = window_id_;
    }
    ++current_count_;
}

void Overlay::box(Rect r, const std::string& text, const GuiStyle& style) {
    const Vector2 o = origins_.back();
    emit(GuiCommand::Kind::Box, {r.x + o.x, r.y + o.y, r.width, r.height}, text, style);
}

void Overlay::label(Rect r, const std::string& text, const GuiStyle& style) {
    const Vector2 o = origins_.back();
    emit(GuiCommand::Kind::Label, {r.x + o.x, r.y + o.y, r.width, r.height}, text, style);
}

// Fixed drawing starts at the window's corner, automatic layout at the inset: a window at (10, 10)
// of 200 by 100 gets a layout rectangle at (14, 29) of 192 by 77. The returned rectangle is the
// one passed in, not the absolute one.
Rect Overlay::window(int id, Rect r, GuiContents contents, const std::string& title,
                     const GuiStyle& style) {
    const Vector2 o = origins_.back();
    const Rect abs{r.x + o.x, r.y + o.y, r.width, r.height};
    const int outer = window_id_;
    window_id_ = id;
    emit(GuiCommand::Kind::Window, abs, title, style);
    origins_.push_back({abs.x, abs.y});
    const RectOffset in = kWindowContentInset;
    open_root({abs.x + in.left, abs.y + in.top, abs.width - in.horizontal(), abs.height - in.vertical()});
    // Counts this window's own root, so the loop after the callback closes just the areas opened
    // on top of it.
    const size_t depth = context_count_;
    if (contents) contents(id);
    while (context_count_ > depth) {
        Log::warning("overlay: window " + std::to_string(id) + " left an area open; closing it");
        close_root();
    }
    // Comes before window_id_ is restored, because the laid-out commands are emitted here and must
    // carry this window's id.
    close_root();
    origins_.pop_back();
    window_id_ = outer;
    return r;
}

// Starts a tree whose only open group is its root, which stacks its children vertically. Contexts
// nest: groups and elements go to the newest one until it closes.
void Overlay::open_root(Rect abs) {
    const int root = new_node();
    nodes_[static_cast<size_t>(root)].group = true;
    nodes_[static_cast<size_t>(root)].style.stretch_height = true;
    if (context_count_ == contexts_.size()) contexts_.emplace_back();
    Context& c = contexts_[context_count_++];
    c.root = root;
    c.rect = abs;
    c.open.clear();
    c.open.push_back(root);
}

// The popped entry stays in the vector and layout opens no context, so the reference holds during
// the call.
void Overlay::close_root() {
    const Context& c = contexts_[--context_count_];
    layout(c.root, c.rect);
}

// The rectangle is relative to the enclosing window, not to an outer area, since an area pushes no
// origin.
void Overlay::begin_area(Rect r) {
    const Vector2 o = origins_.back();
    open_root({r.x + o.x, r.y + o.y, r.width, r.height});
}

void Overlay::end_area() {
    if (context_count_ == 0) {
        Log::warning("overlay: end_area without begin_area");
        return;
    }
    // One entry is the root alone. Groups still open already hang in the tree, so close_root lays
    // them out with the rest.
    if (contexts_[context_count_ - 1].open.size() > 1) {
        Log::warning("overlay: end_area with a group still open; closing it");
    }
    close_root();
}

void Overlay::begin_group(bool horizontal, const GuiStyle& style) {
    if (context_count_ == 0) {
        // Outside an area the layout fills the screen, as the phone engine's does.
        open_root({origins_.back().x, origins_.back().y, screen_.x, screen_.y});
    }
    // Created before a reference into nodes_ is taken, because creating a node may move the
    // vector.
    const int n = new_node();
    Node& node = nodes_[static_cast<size_t>(n)];
    node.group = true;
    node.horizontal = horizontal;
    node.style = style;
    Context& c = contexts_[context_count_ - 1];
    // The group joins the innermost open one and then becomes the innermost itself, so what
    // follows is its child.
    nodes_[static_cast<size_t>(c.open.back())].children.push_back(n);
    c.open.push_back(n);
}

// The first open entry is the root, which no begin call of the caller made, so fewer than two
// entries leave nothing to end. The flag only picks the word in the warning.
void Overlay::end_group(bool horizontal) {
    if (context_count_ == 0 || contexts_[context_count_ - 1].open.size() < 2) {
        Log::warning(std::string("overlay: end_") + (horizontal ? "horizontal" : "vertical") + " without its begin");
        return;
    }
    contexts_[context_count_ - 1].open.pop_back();
}

void Overlay::begin_horizontal(const GuiStyle& style) { begin_group(true, style); }
void Overlay::end_horizontal() { end_group(true); }
void Overlay::begin_vertical(const GuiStyle& style) { begin_group(false, style); }
void Overlay::end_vertical() { end_group(false); }

// Only stores copies of the text, style and options; the place is not known until the whole tree
// is there.
void Overlay::add_element(GuiCommand::Kind kind, const std::string& text, const GuiStyle& style, const GuiOptions& o) {
    if (context_count_ == 0) {
        open_root({origins_.back().x, origins_.back().y, screen_.x, screen_.y});
    }
    const int n = new_node();
    Node& node = nodes_[static_cast<size_t>(n)];
    node.kind = kind;
    node.text = text;
    node.style = style;
    node.options = o;
    nodes_[static_cast<size_t>(contexts_[context_count_ - 1].open.back())].children.push_back(n);
}

void Overlay::layout_box(const std::string& text, const GuiStyle& style, const GuiOptions& o) {
    add_element(GuiCommand::Kind::Box, text, style, o);
}

void Overlay::layout_label(const std::string& text, const GuiStyle& style, const GuiOptions& o) {
    add_element(GuiCommand::Kind::Label, text, style, o);
}

// Minimum size of a node, its margins not included.
Vector2 Overlay::min_size(int index) const {
    // Recursive: along a group's direction the children add up, across it the largest counts. With
    // the built-in measure, a default label "abc" at size 14 has 21 by 16.1 of text, and 25 by
    // 22.1 with its padding.
    const Node& n = nodes_[static_cast<size_t>(index)];
    const GuiStyle& s = n.style;
    Vector2 size;
    if (!n.group) {
        const Vector2 text = measure(n.text, s);
        size = {text.x + s.padding.horizontal(), text.y + s.padding.vertical()};
    } else {
        float along = 0.0f, across = 0.0f, prev_margin = 0.0f;
        bool first = true;
        for (const int child : n.children) {
            const Vector2 cs = min_size(child);
            const RectOffset& m = nodes_[static_cast<size_t>(child)].style.margin;
            const float lead = n.horizontal ? m.left : m.top;
            const float trail = n.horizontal ? m.right : m.bottom;
            // Between neighbours the larger margin counts, not the sum. Two such labels in a plain
            // vertical group need 4 + 22.1 + 4 + 22.1 + 4 = 56.2.
            along += (first ? lead : std::max(prev_margin, lead)) + (n.horizontal ? cs.x : cs.y);
            across = std::max(across, (n.horizontal ? cs.y + m.vertical() : cs.x + m.horizontal()));
            prev_margin = trail;
            first = false;
        }
        along += prev_margin;
        size = n.horizontal ? Vector2{along, across} : Vector2{across, along};
        size += Vector2{s.padding.horizontal(), s.padding.vertical()};
    }
    // Later steps win: minimums raise the size, a fixed size in the style replaces it, and a size
    // given in the call replaces both.
    size.x = std::max({size.x, s.min_width, n.options.min_width});
    size.y = std::max({size.y, s.min_height, n.options.min_height});
    if (s.fixed_width > 0.0f) size.x = s.fixed_width;
    if (s.fixed_height > 0.0f) size.y = s.fixed_height;
    if (n.options.width > 0.0f) size.x = n.options.width;
    if (n.options.height > 0.0f) size.y = n.options.height;
    return size;
}

// Places a node in the absolute rectangle r, which has the node's margins already taken off.
// Leaves become commands and groups recurse, so one tree's commands come out in the order its
// elements were added.
void Overlay::layout(int index, Rect r) {
    if (!nodes_[static_cast<size_t>(index)].group) {
        const Node& leaf = nodes_[static_cast<size_t>(index)];
        emit(leaf.kind, r, leaf.text, leaf.style);
        return;
    }
    // Nodes do not move while a frame is laid out (no new ones are made).
    const Node& n = nodes_[static_cast<size_t>(index)];
    const RectOffset& p = n.style.padding;
    const Rect inner{r.x + p.left, r.y + p.top, r.width - p.horizontal(), r.height - p.vertical()};
    // A group in a row always takes spare width; in a column it takes spare height only if its
    // style has stretch_height.
    const auto stretches = [&n](const Node& c) {
        return c.group ? (n.horizontal || c.style.stretch_height)
                       : (n.horizontal ? stretches_width(c.style, c.options) : stretches_height(c.style, c.options));
    };
    // Minimum sizes, margins between neighbours, and who takes spare room,
    // in this level's range of the working lists (gaps: one before each
    // child and one after the last).
    const size_t count = n.children.size();
    // Positions rather than pointers, because the recursion below appends to the same lists and
    // may reallocate them.
    const size_t mins_at = layout_mins_.size();
    const size_t gaps_at = layout_gaps_.size();
    float used = 0.0f, prev = 0.0f;
    int stretchers = 0;
    for (size_t i = 0; i < count; ++i) {
        const Node& c = nodes_[static_cast<size_t>(n.children[i])];
        const RectOffset& m = c.style.margin;
        const float lead = n.horizontal ? m.left : m.top;
        const float gap = i == 0 ? lead : std::max(prev, lead);
        layout_gaps_.push_back(gap);
        prev = n.horizontal ? m.right : m.bottom;
        const Vector2 min = min_size(n.children[i]);
        layout_mins_.push_back(min);
        used += gap + (n.horizontal ? min.x : min.y);
        if (stretches(c)) ++stretchers;
    }
    layout_gaps_.push_back(prev);
    used += prev;
    // Children that need more than there is keep their minimum sizes and run past the edge.
    // Otherwise, two labels of minimum width 25 in a row 300 wide use 4 + 25 + 4 + 25 + 4 = 62,
    // and the spare 238 adds 119 to each.
    const float spare = std::max(0.0f, (n.horizontal ? inner.width : inner.height) - used);
    const float share = stretchers > 0 ? spare / static_cast<float>(stretchers) : 0.0f;
    float cursor = n.horizontal ? inner.x : inner.y;
    for (size_t i = 0; i < count; ++i) {
        const int child = n.children[i];
        const Node& c = nodes_[static_cast<size_t>(child)];
        const RectOffset& m = c.style.margin;
        cursor += layout_gaps_[gaps_at + i];
        const Vector2 min = layout_mins_[mins_at + i];
        const bool stretch = stretches(c);
        Rect cr;
        if (n.horizontal) {
            const float w = min.x + (stretch ? share : 0.0f);
            // Across the direction nothing is shared: a group or a stretching leaf takes the full
            // inner height less its margins, any other leaf its minimum.
            const bool fill = c.group || stretches_height(c.style, c.options);
            const float h = fill ? inner.height - m.vertical() : min.y;
            cr = {cursor, inner.y + m.top, w, h};
            cursor += w;
        } else {
            const float h = min.y + (stretch ? share : 0.0f);
            const bool fill = c.group || stretches_width(c.style, c.options);
            const float w = fill ? inner.width - m.horizontal() : min.x;
            cr = {inner.x + m.left, cursor, w, h};
            cursor += h;
        }
        layout(child, cr);
    }
    // Gives this level's range back; otherwise the lists would grow with every group laid out.
    layout_mins_.resize(mins_at);
    layout_gaps_.resize(gaps_at);
}

} // namespace ws
