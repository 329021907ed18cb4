/*
 * Keeps the class-name dictionary behind one mutex. Publish and Clear replace or empty the whole
 * map in one locked step, and every reader copies or looks up under the same lock, so no reader
 * sees a half-filled map.
 */
#include "PfNames.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace {

QMutex lock;
TPfNames::Map names;

const std::array<const char*, 10> DefaultPfNames = {
    "德鲁伊", "猎人", "法师", "圣骑士", "牧师", "盗贼", "战士", "萨满", "术士", "中立",
};

} // namespace

QString TPfNames::DefaultName(int pfId)
{
    if (pfId < 1 || pfId > int(DefaultPfNames.size()))
        return QString();
    return QString::fromUtf8(DefaultPfNames[size_t(pfId - 1)]);
}

QString TPfNames::Name(int pfId)
{
    {
        QMutexLocker locker(&lock);
        // Fewer than ten entries count as no site list, so the built-in table answers; an id
        // missing from a full map gives an empty text.
        if (names.size() >= 10)
            return names.value(pfId);
    }
    return DefaultName(pfId);
}

TPfNames::Map TPfNames::Snapshot()
{
    QMutexLocker locker(&lock);
    return names;
}

int TPfNames::Count()
{
    QMutexLocker locker(&lock);
    return int(names.size());
}

void TPfNames::Publish(const Map& newNames)
{
    QMutexLocker locker(&lock);
    names = newNames;
}

void TPfNames::Clear()
{
    QMutexLocker locker(&lock);
    names.clear();
}
