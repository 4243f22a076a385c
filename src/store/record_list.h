// The (index, name) directory of a store file's records.
#pragma once

#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace velmor::store {

using IndexNameList = std::vector<std::pair<std::string, std::string>>;

// One pair per child element of root: its `index` and `name` values ("" when
// missing), each cut to 63 characters. When an index text occurs again only
// its first pair stays. Sorted ascending by the atoi value of the index.
IndexNameList indexNameList(const TiXmlElement& root);

}  // namespace velmor::store
