#pragma once

// The window halves of the building window's add, delete and duplicate operations: each runs
// its job half on the open job (LavoroAperto) and then brings the unit list UI, the rooms grid
// TabFlex and the tree Navig into step with it. A job half that fails shows the error box and
// leaves the three controls as they were; the operation then answers false, and true in every
// other case.
//
// The controls are the window's own; nothing is kept between calls.

#include <optional>

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

// The unit whose rooms `tabFlex` shows; none while its tag holds no unit number.
std::optional<int> UnitaDeiVani(const platform::FlexGrid& tabFlex);
// The first data row of `griglia` whose number (column 0) is `numero`: the row of a unit in the
// unit list, of a room in the rooms grid; -1 when none is.
int RigaDelNumero(const platform::FlexGrid& griglia, int numero);

class RecordEdificio {
public:
    RecordEdificio(platform::FlexGrid& ui, platform::FlexGrid& tabFlex, platform::KeyedTree& navig)
        : ui_(ui), tabFlex_(tabFlex), navig_(navig) {}

    // A unit with its first room: a last row of the list, its node under "Scala_".
    bool AggiungiUI();
    // Unit `numero` and its rooms: its list row and its nodes. When it is the unit on show, the
    // rooms grid is emptied and its tag cleared, so that no room is added to a unit that is gone.
    bool EliminaUI(int numero);
    // A copy of unit `numero` at the end of the list, its node under its staircase root.
    bool DuplicaUI(int numero);

    // The room operations work on the unit that TabFlex.Tag names and do nothing while the tag
    // names none.
    bool AggiungiVano();
    bool EliminaVano(int posizione);
    bool DuplicaVano(int posizione);

private:
    platform::FlexGrid& ui_;
    platform::FlexGrid& tabFlex_;
    platform::KeyedTree& navig_;
};
