// The engine's own error kinds.
//
// Game code never checks for these: the engine raises them where C++ would otherwise
// have undefined behaviour, and whatever calls game code (a hook, a tween callback)
// catches them at that call's boundary, logs them and goes on with the frame.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Raised when code uses a reference that was never set or whose target was destroyed.
class NullReferenceError : public std::runtime_error {
  public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

/// Raised when an engine operation is used where it cannot work (no world exists, a frame
/// stepped from inside a frame, a component constructed outside AddComponent).
class InvalidOperationError : public std::logic_error {
  public:
    explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

/// Raised when an index lies outside a list or table.
class OutOfRangeError : public std::out_of_range {
  public:
    explicit OutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace engine
