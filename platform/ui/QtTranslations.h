#pragma once
// Qt's own texts (standard buttons, the file dialog) in Chinese like the rest of the program.

class QTranslator;

namespace platform {

// Installs Qt's Chinese translations (Debian qt6-translations-l10n) into the running application and
// returns them (owned by the application); nullptr when they are not installed on this machine (Qt's
// English texts then stay).
QTranslator* InstallQtChineseTranslations();

}  // namespace platform
