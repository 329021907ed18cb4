#pragma once

#include <QString>

// The questions a window puts to the member in a box of its own, asked through one object: the
// program answers them with its prompt windows, a test answers them in advance. Each call
// returns once the member has answered.
class TPrompts
{
public:
    virtual ~TPrompts() = default;

    // Collecting needs a login: true when the member chose "登录" in the login prompt.
    virtual bool AskLogin() = 0;
    // The login window, run until the member logged in or gave up.
    virtual void RunLogin() = 0;
    // The launcher was not found: true when the member wants to pick it by hand.
    virtual bool AskManualPick() = 0;
    // The launcher picked by hand; empty when the member cancelled.
    virtual QString PickGameFile() = 0;

protected:
    TPrompts() = default;
    TPrompts(const TPrompts&) = default;
    TPrompts& operator=(const TPrompts&) = default;
};
