// Lowering and the final view: "OBNI" and "KN" freeze the composition into the body and
// surroundings layers, the "OBNI" tools drag the body down and edit or reset its mask.
// A drag that changes the amount and a reset are one undo step each.
#include <QApplication>

#include "GLSurface.h"
#include "Lowering.h"
#include "LoweringPreparation.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "EditTransaction.h"
#include "LayerTiles.h"
#include "zmienne.h"

namespace {
constexpr std::string_view LowerResetStep = "LowerReset";
}  // namespace

// The busy picture and a disabled window while `work` runs; the picture is drawn first.
void TMainEditor::BusyWhile(const std::function<void()>& work) {
  ImageProcess->show();
  setEnabled(false);
  QApplication::processEvents();
  work();
  setEnabled(true);
  ImageProcess->hide();
}

void TMainEditor::PrepareLowering(const QString& group) {
  BusyWhile([&] {
    LoadTools(group);
    PrepareLoweringLayers(state_, services_.GLView.GLWindowHandle, group.toStdString());
    if (group == "OBNI") state_.Doc.LowerMaskDirty = false;
    lowering::EnterGroupSettings(state_);
  });
}

void TMainEditor::ShowLoweringLayers(bool withBody) {
  if (withBody) model::MarkAllTilesDirty(state_.Doc.SnapshotLayer);
  model::MarkAllTilesDirty(state_.Doc.SurroundLayer);
}

void TMainEditor::LoweringAction(int32_t slot) {
  switch (slot) {
    case 1:
      // The surroundings follow an edited body mask before the body moves.
      setEnabled(false);
      if (state_.Doc.LowerMaskDirty)
        BusyWhile([this] {
          lowering::RebuildSurroundAlpha(state_);
          ShowLoweringLayers(false);
        });
      state_.Tools.ToolMode = model::ToolMode::ModeLower;
      setEnabled(true);
      break;
    case 2:
    case 3:
      state_.Doc.LowerMaskDirty = true;
      StartOutline(false, slot == 3);
      break;
    case 4:
      BusyWhile([this] {
        edits_->Begin(LowerResetStep);
        edits_->TouchLayer(LayerRole::Snapshot);
        edits_->TouchLayer(LayerRole::Surround);
        edits_->TouchRecords();
        lowering::ResetBodyMask(state_);
        edits_->End();
        BounceUpAll(nullptr);
      });
      break;
    default: break;
  }
}
