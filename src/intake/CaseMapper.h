#pragma once
#include <string>
#include <string_view>

struct UCaseMap;

namespace quorvane {

// Unicode lower-casing and case folding of UTF-8 text (ICU, root locale). Not shared
// between threads: each reader owns one.
class CaseMapper {
public:
    CaseMapper();
    ~CaseMapper();
    CaseMapper(const CaseMapper&) = delete;
    CaseMapper& operator=(const CaseMapper&) = delete;

    // The ordinary lower-case mapping: Москва and МОСКВА meet, Straße and STRASSE do not.
    void lower(std::string_view text, std::string& out) const;
    // Full case folding, for comparing words without regard to letter case.
    void fold(std::string_view text, std::string& out) const;

private:
    UCaseMap* map_;
};

}  // namespace quorvane
