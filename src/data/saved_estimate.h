#pragma once
// The estimate the user last worked on is current again at the next start. Its key is kept in
// velta.ini (section "Интерфейс", "Код записи"), read and written with the other layout values of
// the main window (core::InterfaceSettings); which estimate that is, and making it current, are
// decided here, for whoever restores or stores the layout.

#include <optional>

namespace velta::data {

class Dataset;
class TDM4;

// Makes the estimate with this key current in the estimate list when it is open and still holds
// it; 0 (none saved) or less and a key that is gone leave the list where it stands. True when
// found.
bool locateSavedEstimate(Dataset& cost, int id);

// The key to keep at exit: the current estimate's. None while the catalogue is not connected or
// the estimate list is closed or empty, so that a start that saw no estimates forgets nothing.
std::optional<int> estimateToSave(const TDM4& dm);

} // namespace velta::data
