#pragma once

#include "records/runtime_class.h"

#include "records/record_texts.h"

#include <string_view>

// An expense entry: five texts, Data, Descrizione, Importo, Km, Euro/Litro.
class CRecSx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Data = 0, Descrizione = 1, Importo = 2, Km = 3, EuroLitro = 4 };

    CRecSx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    // Replaces text i; std::out_of_range for an index outside 0..4.
    void SetText(int i, std::u16string_view text) { m_text.Set(static_cast<std::size_t>(i), text); }

    // Blank: Data, Descrizione and Importo all empty; Km and Euro/Litro are not looked at.
    bool IsBlank() const { return m_text[0].empty() && m_text[1].empty() && m_text[2].empty(); }

    RecordTexts<kFieldCount> m_text;
};
