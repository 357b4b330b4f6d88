#pragma once

#include "lists/list_loading.h"

#include <Qt>
#include <vector>

namespace vantrel::lists {

// The order of `rows` sorted by the text of `column` compared by character codes; when
// the column is not the first, rows equal in it are ordered by the first column
// compared without regard to case (Qt's case folding, character by character), in the
// same direction. Rows equal in both keep their order. A missing cell reads as empty.
// Returns, for each place in the sorted list, the index of the row that goes there.
std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order);

} // namespace vantrel::lists
