#pragma once
// HeadPoseSource: where a head-mounted viewer's head orientation comes from
// besides the mouse (a phone held or worn as the viewer, a future headset).
// The render system asks the source once a frame; a source that has no
// fresh pose answers false and the head keeps what it had.

namespace ws {

class HeadPoseSource {
public:
    virtual ~HeadPoseSource() = default;
    // Absolute yaw (degrees, turning right positive) and pitch (degrees,
    // looking up positive) of the head, or false when there is none now.
    virtual bool head_pose(float& yaw_degrees, float& pitch_degrees) = 0;
};

} // namespace ws
