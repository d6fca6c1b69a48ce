#pragma once

namespace DataBaseDriver {
namespace Internal {

// Sort directions of a selection, keyed by column name in the sort map.
class DBSelectionDataTable {
public:
    enum TypeSort { ASC, DESC };
};

} // namespace Internal
} // namespace DataBaseDriver
