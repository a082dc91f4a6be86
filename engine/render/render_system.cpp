/*
 * Each render call gathers the screen size and viewer flag from the input system, the head turn
 * kept here and the canvas placement from the event system, builds a frame from the world, passes
 * it to the renderer, then writes the queued screenshots. Relative turns and absolute poses from a
 * source write the same two head fields, so whichever ran last before render decides the view.
 */
#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/png_file.h"
#include "engine/ui/event_system.h"

namespace ws {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
}

// A null argument becomes a NullRenderer, as in the constructor, so renderer_ can be dereferenced
// everywhere without a check. The old renderer is destroyed here, which ends references taken from
// renderer().
void RenderSystem::set_renderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

RenderSystem* RenderSystem::of(World& world) { return world.system<RenderSystem>(); }

void RenderSystem::render(World& world) {
    if (!renderer_->needs_frames() && !keep_frames_ && screenshot_requests_.empty()) {
        return;
    }
    FrameSettings settings;
    if (const Input* input = Input::of(world)) {
        settings.width = input->screen_width();
        settings.height = input->screen_height();
        settings.viewer = input->viewer_active();
    }
    settings.head_yaw = head_yaw_;
    settings.head_pitch = head_pitch_;
    if (const EventSystem* events = EventSystem::of(world)) {
        settings.placement = events->viewer_placement();
    } else {
        settings.placement = viewer_placement({static_cast<float>(settings.width), static_cast<float>(settings.height)},
                                              ViewerSurface::Panel, {});
    }
    last_frame_ = build_render_frame(world, settings);
    renderer_->draw(last_frame_);
    if (screenshot_requests_.empty()) {
        return;
    }
    std::vector<std::string> requests;
    // The queue is emptied before writing, so each request gets one attempt and a failed one is
    // not repeated next frame.
    requests.swap(screenshot_requests_);
    for (const std::string& path : requests) {
        write_screenshot(path);
    }
}

void RenderSystem::turn_head(float yaw_degrees, float pitch_degrees) {
    // Yaw wraps and pitch stops: yaw 350 turned by 20 becomes 10, while pitch 80 turned by 10
    // stays at 85.
    head_yaw_ = mathf::repeat(head_yaw_ + yaw_degrees, 360.0f);
    head_pitch_ = mathf::clamp(head_pitch_ + pitch_degrees, -85.0f, 85.0f);
}

void RenderSystem::poll_head_pose() {
    if (!head_pose_source_) return;
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!head_pose_source_->head_pose(yaw, pitch)) return;
    head_yaw_ = mathf::repeat(yaw, 360.0f);
    head_pitch_ = mathf::clamp(-pitch, -85.0f, 85.0f);
}

ViewerHead RenderSystem::poll_viewer_head() {
    poll_head_pose();
    return {head_yaw_, head_pitch_};
}

bool RenderSystem::write_screenshot(const std::string& path) {
    PixelImage image;
    if (!renderer_->read_pixels(image)) {
        Log::warning("screenshot " + path + ": nothing was drawn to take it from");
        return false;
    }
    std::string error;
    if (!write_png(path, image, error)) {
        Log::error("screenshot " + path + ": " + error);
        return false;
    }
    Log::debug("Screenshot written to " + path);
    return true;
}

} // namespace ws
