#pragma once
// ObjectInfo: what the note pool makes when it starts: one of the four note
// templates (one per note kind) drawn at random, Count times, parented to
// tfPoolParent (or to the pool's own object).

#include <array>
#include <string>

namespace ws {
class Transform;
}

struct ObjectInfo {
    std::array<std::string, 4> goTemplate; // object templates, by note kind 1 to 4
    int Count = 0;
    ws::Transform* tfPoolParent = nullptr;
};
