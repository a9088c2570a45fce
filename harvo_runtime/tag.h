// Tag: the tag texts the game compares.
#pragma once

struct Tag {
    static constexpr const char* Player = "Player";
    static constexpr const char* Sliceable = "Sliceable";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* Ending = "Ending";
};
