/*
 * The shorter end calls forward to the three-argument endTimeLog(), which ignores its arguments,
 * so an end needs no begin before it.
 */
#include "settings/TSTimeLogger.h"

void TSTimeLogger::beginTimeLog(const QString&)
{
}

double TSTimeLogger::endTimeLog(const QString& key, const QString& description)
{
    return endTimeLog(key, description, 0);
}

double TSTimeLogger::endTimeLogIfFrameWouldBeDropped(const QString& key, const QString& description)
{
    return endTimeLog(key, description, 1.0 / 60);
}

double TSTimeLogger::endTimeLog(const QString&, const QString&, double)
{
    return 0;
}
