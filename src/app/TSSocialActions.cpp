#include "app/TSSocialActions.h"

TSSocialActions::~TSSocialActions() = default;
