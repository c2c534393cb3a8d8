/*
 * Swaps the texts of two file-list rows during a drag and moves the drag index so it follows the
 * moved text.
 */
#include "RowExchange.h"

#include <utility>

namespace quorvane {

bool ExchangeRowTexts(std::vector<std::string>& rows, std::optional<std::size_t>& dragged,
                      std::size_t target)
{
    if (!dragged || *dragged >= rows.size() || target >= rows.size() || rows[*dragged] == rows[target])
        return false;
    std::swap(rows[*dragged], rows[target]);
    dragged = target;
    return true;
}

}  // namespace quorvane
