/*
 * Answers Qt's translation lookups from a fixed table of Italian texts. Qt asks its installed
 * translators in turn, and translate() searches the table from the top for an entry that matches
 * both context and source text. When there is none, its null result sends Qt on to the next
 * translator. The table is constant, so lookups change no state.
 */
#include "platform/print_dialog_translation.h"

#include <array>
#include <string_view>

namespace {

// One entry of the table; context and source together are the key. The views point at string
// literals, which last as long as the program, so no text is copied until a match becomes a
// QString.
struct Text {
    std::string_view context;
    // Must equal Qt's English text exactly, punctuation and markers such as %1 included, or the
    // entry is not found.
    std::string_view source;
    // Keeps the source's %1, which is filled in after the translation.
    std::string_view italian; // UTF-8
};

// The contexts and source texts are Qt 6's own (qprintsettingsoutput.ui,
// qprintpropertieswidget.ui, qprintdialog_unix.cpp, qabstractfileiconprovider.cpp).
constexpr std::array kTexts = {
    Text{"QPrintSettingsOutput", "Pages", "Pagine"},
    Text{"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
         "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "Indica pagine o intervalli separati da virgole; un intervallo è dato da due numeri "
         "separati da un trattino. Per esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    Text{"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte-retro"},
    Text{"QPrintSettingsOutput", "Off", "Disattivata"},
    Text{"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    Text{"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    Text{"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    Text{"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Alcune opzioni sono in conflitto: correggile."},
    Text{"QPrintPropertiesDialog", "Page Setup Conflicts",
         "Conflitti nell'impostazione della pagina"},
    Text{"QPrintPropertiesDialog",
         "There are conflicts in page setup options. Do you want to fix them?",
         "Alcune opzioni dell'impostazione della pagina sono in conflitto. Vuoi correggerle?"},
    Text{"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflitti nelle opzioni avanzate"},
    Text{"QPrintPropertiesDialog",
         "There are conflicts in some advanced options. Do you want to fix them?",
         "Alcune opzioni avanzate sono in conflitto. Vuoi correggerle?"},
    Text{"QPrintDialog", "Invalid Pages Definition", "Pagine indicate non valide"},
    Text{"QPrintDialog",
         "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
         "to define ranges and make sure ranges do not intersect with each other.",
         "%1 non è scritto correttamente: separa pagine e intervalli con ',', indica un "
         "intervallo con '-' e bada che gli intervalli non si sovrappongano."},
    Text{"QPrintDialog", "Duplex Settings Conflicts", "Conflitti nelle impostazioni fronte-retro"},
    Text{"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
         "Le impostazioni fronte-retro sono in conflitto. Vuoi correggerle?"},
    // The Tipo column of the file dialog that "..." beside the output file opens.
    Text{"QAbstractFileIconProvider", "Drive", "Unità"},
    Text{"QAbstractFileIconProvider", "Folder", "Cartella"},
};

} // namespace

QString PrintDialogTranslator::translate(const char* context, const char* sourceText,
                                         const char* /*disambiguation*/, int /*n*/) const {
    // Comparing a string_view with a null pointer is undefined, so nulls are turned away first.
    if (context == nullptr || sourceText == nullptr) {
        return {};
    }
    for (const Text& text : kTexts) {
        // Compares contents, not addresses: "Off" in QPrintSettingsOutput gives "Disattivata", but
        // "Off" in another context matches nothing.
        if (text.context == context && text.source == sourceText) {
            return QString::fromUtf8(text.italian.data(),
                                     static_cast<qsizetype>(text.italian.size()));
        }
    }
    // A null string means "no answer" to Qt; an empty but non-null one would count as the
    // translation.
    return {};
}

// QTranslator judges by the translation file loaded into it, and here there is none: its own
// version would report an empty translator.
bool PrintDialogTranslator::isEmpty() const {
    return false;
}
