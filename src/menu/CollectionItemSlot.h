#pragma once

#include <string>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Image;
class MainUI;

// One trophy of the collection shelf: its silhouette until owned, the trophy once owned; a tap
// shows it enlarged.
class CollectionItemSlot : public Component {
 public:
  Enums::CollectionItemTypes collectionType = Enums::CollectionItemTypes::BronzeTrophy;
  Ref<Image> frontImage;  // the trophy as owned
  Ref<Image> backImage;   // its silhouette
  std::string itemDescription;
  Ref<MainUI> ui;
  bool isPlayerOwned = false;

  void InitializeCollectionItemSlot(MainUI& menu);
  // Once: marks the slot owned and shows the front picture.
  void SetIsPlayerOwned();
  void OnCollectionButtonClick();
};

}  // namespace qr
