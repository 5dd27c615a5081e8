// The black background behind every screen. It takes no input and covers whatever the screens leave free.
#pragma once

#include "toolkit/Form.h"

namespace kvo {

class TPodklad : public tk::Form {
public:
    explicit TPodklad(tk::Application& app);
};

} // namespace kvo
