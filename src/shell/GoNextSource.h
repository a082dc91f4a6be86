#pragma once
// GoNextSource: a sport controller that tells the panel switchers whether
// the between-games panel should show (its goNext flag). The tennis and
// boxing controllers implement it; MenuManager3 and MenuManager4 find it on
// the controller's scene object.

namespace ws {
class GameObject;
}

class GoNextSource {
public:
    virtual ~GoNextSource() = default;
    virtual bool go_next() const = 0;

    // The first component of `object` that is a GoNextSource (nullptr if none
    // or no object).
    static GoNextSource* find_on(const ws::GameObject* object);
};
