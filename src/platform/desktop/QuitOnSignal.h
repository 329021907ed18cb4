#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a desktop logout, a shutdown, Ctrl+C in a terminal) into a
// normal quit of the event loop, so that the program ends the way its own exit command does
// and its settings are written back.
class TQuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit TQuitOnSignal(QObject* parent = nullptr);
    ~TQuitOnSignal() override;

private:
    void OnSignal();

    QSocketNotifier* FNotifier = nullptr;
};
