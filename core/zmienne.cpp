/*
 * Copies the two template colours into the state, replacing both fields.
 */
#include "zmienne.h"

void SetColourTemplates(EditorState& state) {
  state.StartColour = StartColourTemplate;
  state.ElementColourDefault = ElementColourDefaultTemplate;
}
