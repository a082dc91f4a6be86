#pragma once
// RenderSystem: draws the world at the end of every frame's updates with the
// renderer it was given, and writes requested screenshots of what was drawn.
// Headless (the null renderer) it works out no frame unless asked to.
// Add it after the canvas system, so the overlay commands of this frame are
// recorded before it draws.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/head_pose.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/ui/viewer_space.h"

namespace ws {

// It keeps the viewer's head: the mouse turns it (turn_head), a head-pose
// source sets it, and the event system asks for it once a frame
// (poll_viewer_head), where the gaze is worked out, headless too.
class RenderSystem : public System, public ViewerHeadSource {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    std::string_view system_name() const override { return "Render"; }
    void render(World& world) override;

    static RenderSystem* of(World& world);

    Renderer& renderer() { return *renderer_; }
    // Swaps the renderer (the window's GL renderer in place of the null one).
    void set_renderer(std::unique_ptr<Renderer> renderer);
    // The frame drawn last. A renderer that needs no frames (headless) is
    // given one only while frames are kept or a screenshot is pending.
    const RenderFrame& last_frame() const { return last_frame_; }
    void set_keep_frames(bool keep) { keep_frames_ = keep; }
    bool keep_frames() const { return keep_frames_; }

    // Viewer head turn, degrees (pitch positive turns the view down, as the
    // mouse moved down); pitch is held within +-85.
    void turn_head(float yaw_degrees, float pitch_degrees);
    float head_yaw() const { return head_yaw_; }
    float head_pitch() const { return head_pitch_; }
    // A head-pose source beside the mouse (not owned; nullptr for none). A
    // source's pose, when it has one, replaces the head's yaw and pitch (its
    // pitch looks up when positive, so it is turned to the head's sense).
    void set_head_pose_source(HeadPoseSource* source) { head_pose_source_ = source; }
    HeadPoseSource* head_pose_source() const { return head_pose_source_; }
    // Takes the source's pose, if it has one now.
    void poll_head_pose();
    // The source's pose, if any, then the head.
    ViewerHead poll_viewer_head() override;

    // The next drawn frame is written to this PNG file.
    void request_screenshot(std::string path) { screenshot_requests_.push_back(std::move(path)); }
    // Writes the frame drawn last now; false (and one log line) on failure.
    bool write_screenshot(const std::string& path);

private:
    std::unique_ptr<Renderer> renderer_;
    RenderFrame last_frame_;
    bool keep_frames_ = false;
    float head_yaw_ = 0.0f;
    float head_pitch_ = 0.0f;
    HeadPoseSource* head_pose_source_ = nullptr;
    std::vector<std::string> screenshot_requests_;
};

} // namespace ws
