#pragma once

#include "records/runtime_class.h"

#include <array>
#include <string>

// An expense entry: five texts, Data, Descrizione, Importo, Km, Euro/Litro.
class CRecSx : public RecordObject {
public:
    static constexpr int kFieldCount = 5;
    enum Field { Data = 0, Descrizione = 1, Importo = 2, Km = 3, EuroLitro = 4 };

    CRecSx() = default;

    static const RuntimeClass& Class();
    const RuntimeClass& GetRuntimeClass() const override { return Class(); }

    void SetText(int i, std::u16string text) { m_text.at(static_cast<std::size_t>(i)) = std::move(text); }

    // Blank: Data, Descrizione and Importo all empty; Km and Euro/Litro are not looked at.
    bool IsBlank() const { return m_text[0].empty() && m_text[1].empty() && m_text[2].empty(); }

    std::array<std::u16string, kFieldCount> m_text;
};
