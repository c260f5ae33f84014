#include "user/TSUser.h"

void TSUser::tryUpdateDefaultMagazines()
{
}

void TSUser::tryConfigureDefaultMagazines(const std::shared_ptr<TSABTest>&, bool)
{
}

QString TSUser::currentlyActiveDefaultMagazinesExperimentId() const
{
    return QString();
}
