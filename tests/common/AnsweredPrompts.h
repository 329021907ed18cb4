#pragma once

#include "Prompts.h"

#include <QList>
#include <QStringList>

#include <functional>

// The member's answers, given before the question comes: each question takes the next answer of
// its kind; with none left the member says no (or cancels). What was asked is counted.
class TAnsweredPrompts : public TPrompts
{
public:
    QList<bool> loginAnswers;
    QList<bool> manualPickAnswers;
    QStringList gameFiles;
    // What the member does in the login window (nothing: gives up).
    std::function<void()> login;

    int loginsAsked = 0;
    int loginsRun = 0;
    int manualPicksAsked = 0;
    int gameFilesAsked = 0;

    bool AskLogin() override
    {
        ++loginsAsked;
        return !loginAnswers.isEmpty() && loginAnswers.takeFirst();
    }
    void RunLogin() override
    {
        ++loginsRun;
        if (login)
            login();
    }
    bool AskManualPick() override
    {
        ++manualPicksAsked;
        return !manualPickAnswers.isEmpty() && manualPickAnswers.takeFirst();
    }
    QString PickGameFile() override
    {
        ++gameFilesAsked;
        return gameFiles.isEmpty() ? QString() : gameFiles.takeFirst();
    }
};
