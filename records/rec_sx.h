#pragma once

#include "records/runtime_class.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// An expense entry: five texts, Data, Descrizione, Importo, Km, Euro/Litro,
// each a string of its own.
class CRecSx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Data = 0, Descrizione = 1, Importo = 2, Km = 3, EuroLitro = 4 };

    CRecSx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    // Replaces text i with a string of the text's own length (assigned into
    // a short string, a text would get room to grow); std::out_of_range for
    // an index outside 0..4.
    void SetText(int i, std::u16string_view text) {
        m_text.at(static_cast<std::size_t>(i)) = std::u16string(text);
    }

    // Blank: Data, Descrizione and Importo all empty; Km and Euro/Litro are not looked at.
    bool IsBlank() const {
        return m_text[Data].empty() && m_text[Descrizione].empty() && m_text[Importo].empty();
    }

    std::array<std::u16string, kFieldCount> m_text;
};
