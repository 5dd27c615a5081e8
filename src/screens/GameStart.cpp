#include "games/test/UTest.h"
#include "screens/USetup.h"

namespace kvo {

bool HasGameScreen(int kind) {
    return kind == 1 && wndTest != nullptr;
}

tk::Form* StartGameScreen(int kind) {
    switch (kind) {
    case 1:
        if (!wndTest || !wndTest->PrepareQuestions()) {
            return nullptr;
        }
        wndTest->ResetTest();
        wndTest->ShowNextQuestion();
        return wndTest;
    default:
        return nullptr;
    }
}

} // namespace kvo
