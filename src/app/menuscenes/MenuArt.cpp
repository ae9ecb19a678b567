// Filled in with the menu scenes.
