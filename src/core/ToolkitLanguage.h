#pragma once

// The toolkit's own catalogue in the program's language, so that the texts it
// draws itself (the folder and file dialogs, the edit boxes' menus) follow the
// text table: "qtbase_fr" for French; English, the toolkit's own language,
// needs none. A catalogue installed for an earlier language is removed first.
// False when the catalogue cannot be loaded (the toolkit then speaks English)
// or when no application object exists yet.
bool UseToolkitLanguage(int language);
