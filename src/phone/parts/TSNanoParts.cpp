#include "TSNanoParts.h"

void TSNanoParts::install()
{
    installMediaParts();
}
