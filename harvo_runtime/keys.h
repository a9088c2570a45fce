// KeyDown, KeyUp and KeyHold: shortcuts for the few keys the library reads on a desktop.
//
// KeyDown is true in the frame a key went down, KeyUp in the frame it was released, KeyHold
// every frame while it is held.
#pragma once

#include "platform/input/input.h"

namespace keys_detail {
template <bool (*Test)(engine::Key)>
struct KeySet {
    static bool Enter() { return Test(engine::Key::Enter); }
    static bool Esc() { return Test(engine::Key::Escape); }
    static bool Space() { return Test(engine::Key::Space); }
    static bool Left() { return Test(engine::Key::LeftArrow); }
    static bool Right() { return Test(engine::Key::RightArrow); }
    static bool Up() { return Test(engine::Key::UpArrow); }
    static bool Down() { return Test(engine::Key::DownArrow); }
};
}  // namespace keys_detail

struct KeyDown : keys_detail::KeySet<&engine::Input::GetKeyDown> {};
struct KeyUp : keys_detail::KeySet<&engine::Input::GetKeyUp> {};
struct KeyHold : keys_detail::KeySet<&engine::Input::GetKey> {};
