#pragma once
// What the three cross-promotion storages share: a surviving component holding one record per prepared
// entry, empty until that entry's picture download ends.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/format.h"
#include "engine/log.h"

template <class Record>
class AssetsStorage : public eng::Component {
 public:
  std::vector<Record> m_pStructItem;

  bool hasRecord(int index) const { return index >= 0 && size_t(index) < m_pStructItem.size(); }

 protected:
  void replaceRecords(int count) { m_pStructItem.assign(size_t(count > 0 ? count : 0), Record{}); }

  // The record a download fills, or null (logged) when the list was rebuilt smaller in the meantime.
  Record* recordToFill(int index) {
    if (hasRecord(index)) return &m_pStructItem[size_t(index)];
    eng::Log::warning(eng::format("Cross-promotion: no record {} to fill (the list holds {})", index,
                                  m_pStructItem.size()));
    return nullptr;
  }
};
