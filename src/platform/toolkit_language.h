// The toolkit's own dialogs (open, save, print, colour, message buttons) in
// Japanese, as the rest of the program speaks.
#pragma once

class QTranslator;

// Installs Qt's Japanese translations into the running application and
// returns them (the application owns them); nullptr when they are not
// installed, and the toolkit then speaks English.
QTranslator* SpeakJapaneseInToolkitDialogs();
