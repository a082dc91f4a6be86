#pragma once
// Track: one segment of the endless track, the parent of its obstacles and
// coins. They are made once as the scene loads (a segment set up by hand
// after it was made, when it starts), their counts by the control mode and
// the chosen runner, and re-placed at random every time the
// runner passes the segment's trigger volume, when the segment also jumps
// ahead by two segment lengths and the runner gets one speed step. Nothing
// is made or destroyed after the start.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/sports/running/GameData.h"

class Track : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Track"; }

    std::vector<std::string> Obstacles; // (scene) obstacle templates
    ws::Vector2 numberOfObstacles;      // (scene) min, max
    std::string Coins;                  // (scene) coin template
    ws::Vector2 numberOfCoins;          // (scene) min, max
    int Offset = 0;                     // (scene) segment length along z
    int minusNum = 0;                   // (scene) fewer obstacles under watch control
    std::vector<ws::GameObject*> newObstacles;
    std::vector<ws::GameObject*> newCoins;
    GameData gameData;

    void awake() override;
    void start() override;
    void on_trigger_enter(ws::Collider& other) override;

    // Makes the segment's obstacles and coins and places them, once.
    void MakePool();
    bool PoolMade() const { return poolMade_; }

    void PositionateObstackles();
    void PositionateCoins();

    // The count of a (min, max) range: a real number drawn between both
    // ends, fraction dropped; never below 0.
    int DrawCount(float min, float max);

private:
    bool poolMade_ = false;
    void Create(std::vector<ws::GameObject*>& into, const std::string& templateName);
};
