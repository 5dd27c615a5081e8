// What the setup screen knows of a game screen: it starts a game and has a form to show. Each game screen
// implements this and the program registers it under its kind, so that the setup screen needs no game's header.
#pragma once

#include "core/GameKinds.h"

#include <array>

namespace tk {
class Form;
}

namespace kvo {

class GameScreen {
public:
    virtual ~GameScreen() = default;
    /// Runs the start operations of a new game with the choices in the game state. False when the start was
    /// abandoned (the screen has told the pupil why); the setup screen then stays.
    virtual bool StartGame() = 0;
    /// The form shown when the game has started.
    virtual tk::Form& GameForm() = 0;
};

/// The game screens by kind.
class GameScreens {
public:
    void Register(GameKind kind, GameScreen& screen) { screens_[index(kind)] = &screen; }
    /// The screen of `kind`; nothing when this build has none.
    GameScreen* Find(GameKind kind) const { return screens_[index(kind)]; }

private:
    static std::size_t index(GameKind kind) {
        const auto i = static_cast<std::size_t>(kind);
        return i < kSlots ? i : 0;
    }
    static constexpr std::size_t kSlots = 5;
    std::array<GameScreen*, kSlots> screens_{}; ///< slot 0 (no kind) stays empty
};

} // namespace kvo
