#pragma once

// What the main panel's close button does, without any window system.
class TCloseDecision
{
public:
    enum TAction {
        Nothing = 0, // the member cancelled the prompt
        ToTray = 1,
        Exit = 2,
    };

    // The close prompt's answers: 1 "确定", 2 "取消", the close mark or closing it.
    static constexpr int PromptOk = 1;
    static constexpr int PromptCancel = 2;

    // asked: the prompt was shown (the choice is not remembered); promptResult: how it ended;
    // miniTray: the setting after the prompt (the prompt's "确定" stores the choice first).
    static TAction Action(bool asked, int promptResult, bool miniTray);

    // What "to the tray" becomes on this desktop. With a notification area: hidden to it.
    // Without one nothing could bring a hidden window back but the hotkey: hidden with a word
    // on the keys when a hotkey is registered, else the program ends as "退出" does.
    enum TTrayOutcome {
        HideToTray,
        HideToHotKey,
        ExitInstead,
    };
    static TTrayOutcome ToTrayOutcome(bool trayHost, bool hotKeyRegistered);

private:
    TCloseDecision() = default;
};
