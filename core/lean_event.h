// The game's event numbers and the record a bus listener receives.
#pragma once

#include <any>
#include <cstdint>

/// Every event the game raises on the bus. The numbers are stable: content refers to them.
enum LeanEvent : int32_t {
    CountDownStart = 0,  ///< start a countdown label
    CountDownEnd = 1,    ///< a countdown label finished; data: the label's UID string
    LevelStart = 2,      ///< the run started (first touch)
    LevelFail = 3,       ///< the knife hit a wall outside fever
    LevelComplete = 4,   ///< the player reached the finish line
    FirstSlice = 5,      ///< the first piece of a soap block was cut
    AllSlice = 6,        ///< the last uncut piece of a soap block was cut
    Sliced = 7,          ///< one piece was cut
    EnterFever = 8,      ///< fever began
    ExitFever = 9,       ///< fever ended, or the run ended
};

/// The event's name as written above ("Sliced"), or "Event?" for a number outside the list.
inline const char* LeanEventName(int32_t id) {
    static const char* const names[] = {"CountDownStart", "CountDownEnd", "LevelStart", "LevelFail",
                                        "LevelComplete",  "FirstSlice",   "AllSlice",   "Sliced",
                                        "EnterFever",     "ExitFever"};
    return id >= 0 && id < 10 ? names[id] : "Event?";
}

/// What one listener call receives; a fresh one is made for every call.
struct BusEvent {
    int32_t id = 0;  ///< the event's number
    std::any data;   ///< the object given to dispatch, or empty
};
