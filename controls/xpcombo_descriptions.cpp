/*
 * Looks up the published description of a member in a constant table, by a plain search from the
 * first row to the last, and answers an unknown name with an empty text.
 */
#include "controls/xpcombo_descriptions.h"

namespace corvane {

namespace {

// One row of the table. Both views point at string literals, which last as long as the program, so
// rows need no ownership and the table can be built at compile time.
struct Description {
  std::string_view member;
  std::string_view text;
};

// The texts are the control's own, spelling and blanks included.
constexpr Description kDescriptions[] = {
    {"BackColor", "Returns/sets the background color used to display text and graphics in an object."},
    {"ForeColor", "Returns/sets the foreground color used to display text and graphics in an object."},
    {"Font", "Returns a Font object."},
    {"ToolTipText", "Returns/sets the text displayed when the mouse is paused over the control."},
    {"Enabled", "Returns/sets a value that determines whether an object can respond to user-generated events."},
    {"hwnd", "Returns a handle (from Microsoft Windows) to an object's window."},
    {"Click", "Occurs when te Text area of Combo is mouse clicked."},
    {"Change", "Occurs when the Combo List is single modified (selected, add, upd, ins, removed, etc)."},
    {"AddItem",
     "Adds an item to ComboBox. If no index parameter, the item will be apended else item will be inserted "
     "BEFORE corresponding list."},
    {"UpdateItem", "Replaces the pointed list (and TagCode) by new Item value."},
    {"RemoveItem",
     "Removes a item from list. If no index removes the last of combo list item else removes the pointed one."},
    {"GetItem",
     "Returns a String refleting Control List image, ponted by index. Empty if out of boundaries. Format "
     "\"xxx=yyy\" if TagCode on. "},
    {"Clear", "Clears the contents of Combo and resets pointers, TagCode array, etc."},
    {"ListIndex", "Returns/sets the index of the currently selected item in the control."},
    {"ListCount", "Returns the number of items in the list portion of a control."},
    {"Text", "Returns/sets the text contained in the control."},
    {"Locked", "Determines whether a control can be edited."},
    {"MaxLength", "Returns/sets the maximum number of characters that can be entered in a control."},
    {"SelStart", "Returns/Sets the starting point of the selected text.  "},
    {"SelLength", "Returns/Set the number of characteres selected."},
    {"SelText", "Returns the string containing the currently selected text."},
    {"FieldName", "Returns/sets a value that describes the DataMember for a data connection."},
    {"TagCode",
     "Set/Reset if Combo uses or not the parallel TagCode resource, i.e., itens in format \"xxx=yyyyy\" auto "
     "separated."},
    {"GetTagCode",
     "Returns a string containing the TagCode corresponding to actual ListIndex at Combo (Empty on error)."},
    {"SetTagCode",
     "Search received string (case ignored) at TagCode, starting received pointer, and positiones the Combo to "
     "respectives list, text, etc. (On error, False)."},
    {"FileName", "Complete Path where Combo txt files will be on (App.Path &  .Name & '.TxT')"},
    {"LoadedFromFile",
     "Reloads Combo from actual .Filename  path (automatic TagCode option if finds a (=) at 1st line) (On error, "
     "False)."},
    {"SaveToFile", "Saves all Combo elements, including TagCodes, to a new file as .Filename path."},
};

}  // namespace

// The match is exact, case included: "hwnd" finds its row, while "Hwnd" or "hwnd " with a blank
// gives an empty text. The result views the literal itself, so a caller may keep it without
// copying; `member` need only live during the call.
std::string_view XPComboDescription(std::string_view member) {
  // The order of the rows matters only if a name were listed twice, when the first one would win.
  // A new member needs just a new row, as the loop takes its bounds from the array.
  for (const Description& d : kDescriptions) {
    if (d.member == member) return d.text;
  }
  // An empty view is the answer for an unknown name, not an error; callers tell the two cases
  // apart with empty().
  return {};
}

}  // namespace corvane
