#pragma once

namespace padrootcore {

// The item views a section's pages are made of, installed as the application installs them, and
// taken away again.
void installItemViews();
void uninstallItemViews();

} // namespace padrootcore
