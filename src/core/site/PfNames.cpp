/*
 * Keeps the class-name dictionary behind one mutex: Publish and Clear swap the whole map under the
 * lock and emit changed only after releasing it, so a slot may call back in without deadlock.
 */
#include "PfNames.h"

#include <QMutexLocker>

#include <array>

namespace {

const std::array<const char*, 10> DefaultPfNames = {
    "德鲁伊", "猎人", "法师", "圣骑士", "牧师", "盗贼", "战士", "萨满", "术士", "中立",
};

} // namespace

TPfNames::TPfNames(QObject* parent) : QObject(parent) {}

QString TPfNames::DefaultName(int pfId)
{
    if (pfId < 1 || pfId > int(DefaultPfNames.size()))
        return QString();
    return QString::fromUtf8(DefaultPfNames[size_t(pfId - 1)]);
}

QString TPfNames::GetPfName(int pfId) const
{
    {
        QMutexLocker locker(&FLock);
        // Fewer than ten names counts as incomplete and falls back to the built-in table; once
        // complete, an id missing from the map gives an empty string.
        if (FNames.size() >= 10)
            return FNames.value(pfId);
    }
    return DefaultName(pfId);
}

TPfNames::Map TPfNames::Snapshot() const
{
    QMutexLocker locker(&FLock);
    return FNames;
}

int TPfNames::Count() const
{
    QMutexLocker locker(&FLock);
    return int(FNames.size());
}

void TPfNames::Publish(const Map& names)
{
    {
        QMutexLocker locker(&FLock);
        FNames = names;
    }
    Q_EMIT changed();
}

void TPfNames::Clear()
{
    {
        QMutexLocker locker(&FLock);
        FNames.clear();
    }
    Q_EMIT changed();
}
