#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/model/attachment_slot.h"
#include "actor/model/model_pose_manager.h"
#include "config/table/raw_data_dictionary.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Called when the body or a part has loaded; `changeSkeleton` is true when the slot's last load brought a
/// new model object, also when the slot is asked again for what it shows.
using OnAttachmentSlotLoadFinish = engine::Delegate<void(AttachmentSlot& slot, bool changeSkeleton)>;
using FilterCallback = engine::Delegate<void(AttachmentSlot& slot)>;

/// A load asked for while the creature is invisible.
struct WaitForBodyLoading {
    eBodyParts bodyPart = eBodyParts::BODY;
    int id = 0;
};

/// Assembles one model, on the actor's "modelRoot", from a body slot and a slot for each part. Loads asked
/// for while the creature is invisible wait in a queue, one entry a part with the body first. Animator calls
/// go to the body and to every part that drives an animator of its own.
class ActorModelBuilder : public engine::Component, public IHardPointAccessor {
public:
    using BodyTable = ConfigData::RawDataIntDictionary<ConfigData::charModelInfo>;
    using PartTable = ConfigData::RawDataIntDictionary<ConfigData::attachmentInfo>;

    ActorModelBuilder();
    ~ActorModelBuilder() override;

    // The model configuration, loaded once for the process.
    static void SetupBodyParts();
    static void LoadBodyConfig(const std::string& path);
    static void LoadConfig(eBodyParts key, const std::string& path);
    static void RedirectConfig(eBodyParts src, eBodyParts dst);
    static void LoadCommomAttachConfig(const std::string& path);
    static void LoadZhiBaoConfig();
    static void LoadWingShowConfig();
    static void LoadHaloConfig();
    static void LoadRuneConfig();
    /// The whole sequence from the text of the data asset EntityBodyPartLoadConfig. Nothing when a table is
    /// registered already.
    static void LoadModelConfig(std::string_view load_config_json);
    /// Reads the body, common, treasure and wing tables now, as far as they are open.
    static void ReadModelTables();
    /// Forgets the tables, so that the next sequence loads them again.
    static void ClearModelConfig();
    /// Forgets every table of the model configuration, the body table and the body part names too.
    static void UnloadAllModelTables();
    /// Raises IndexError outside BODY to RESERV9.
    static const std::string& GetPartName(eBodyParts et);
    static eBodyParts GetPartEnum(std::string_view key);
    static const ConfigData::charModelInfo* GetBodyConfig(int modelID);
    static const ConfigData::attachmentInfo* GetAttachmentConfig(const std::string& eType, int modelID);
    static const ConfigData::attachmentInfo* GetCommonConfig(int modelID);
    static const ConfigData::zhibaomodelconfig* GetZhiBaoConfig(int modelID);
    static const ConfigData::wingshowconfig* GetWingShowConfig(int modelID);
    /// Null when the table has no such row.
    static const ConfigData::haloconfig* GetHaloConfig(int haloID);
    static const ConfigData::runeconfig* GetRuneConfig(int runeID);
    static bool IsTagRenderBody(const std::string& tag);

    void SetCallbacks(OnAttachmentSlotLoadFinish body, OnAttachmentSlotLoadFinish part);

    void LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad);
    void LoadMainAsset(int id, bool queueLoad);
    void LoadAttachment(eBodyParts part, int id, bool queueLoad);
    void FlushLoadQueue();
    void RemoveAttachment(const std::string& key);
    const std::vector<WaitForBodyLoading>& LoadQueue() const { return m_waitForBodyLoading; }

    AttachmentSlot* mainSlot() const { return _mainSlot.get(); }
    engine::Handle<engine::Node> mainAsset() const { return _mainAsset; }
    bool isMainSlotVaild() const;
    bool isMainSlotReady() const;
    bool IsLoadingMainBody() const { return m_isLoadingMainBody; }
    AttachmentSlot* GetAttachment(eBodyParts name) const;
    AttachmentSlot* FindSlot(const std::string& key) const;
    int GetAttachmentID(const std::string& key) const;
    bool GetHardPoint(const std::string& key, engine::Handle<engine::Transform>& node, bool findAll,
                      bool logError) override;
    engine::Handle<engine::Transform> FindNode(const std::string& name) const;
    int GetPoseID() const { return _poseID; }
    int GetAnimationID() const { return _animationID; }
    float GetSpeed() const { return _animationSpeed; }
    int GetRunAnimatorCtrIndex() const { return _runAnimatorIndex; }
    ModelPoseManager& PoseManager() { return modelPoseMgr; }

    void HideAttachment(bool hide, const std::string& key);
    void HideAllAttachment(bool hide);
    void HideAllAttachmentAndMainAttachment(bool hide);
    void EnableShadow(bool cast, bool recv);
    void SetMaskLayer(int layer);
    void ShowEffect(EffectQuality quality);
    void SetPreloadExtendAnimations(bool flag);
    void SetRendererLOD(int lod) { m_rendererLOD = lod; }
    void FilterAttachment(eRenderBody groupid, const FilterCallback& cb);

    void AddAnimatorSlot(AttachmentSlot& slot);
    void RemoveAnimatorSlot(AttachmentSlot& slot);

    void SetAnimator(int animationID, bool leave, float speed, bool forceChagne);
    /// The actor's order by mistake: bool and float would convert without a word.
    void SetAnimator(int animationID, float speed, bool leave, bool forceChagne) = delete;
    void StopAnimator();
    void SetAnimatorSpeed(float value);
    void SetSpeed(float speed);
    void SetLeave(bool flag);
    void SetTrigger();
    void SetRuntimeAnimatorController(int index);
    void SetActorAnimtorPose(int pose, bool customSet);
    void FlushActorAnimtorPose();
    void SetActorIdle(float idleId);
    void OnEndOFAnimation(int id);

    /// When the entity goes back to its pool: every slot and child goes.
    void OnRecycle();

private:
    using SlotList = std::vector<std::pair<std::string, std::unique_ptr<AttachmentSlot>>>;

    void DidWake() override;
    void WillDestroy() override;

    std::unique_ptr<AttachmentSlot> MakeSlot(eBodyParts part, const std::string& key,
                                             OnAttachmentSlotLoad cb);
    AttachmentSlot& SlotFor(eBodyParts part, const std::string& key);
    void StartLoadSlot(const ConfigData::IAttachment& config, AttachmentSlot& slot);
    void LoadAttachmentNow(eBodyParts part, const std::string& key, int id);
    void OnMainAssetLoad(AttachmentSlot& slot);
    void OnAttachmentLoaded(AttachmentSlot& slot);
    void ReparentBody(AttachmentSlot& slot);
    void LoadAddComponents();
    void StartQueuedParts();
    static void SetupAttachmentGroup(AttachmentSlot& slot);
    /// The slots as they stand now: a callback may add to the list while it is walked.
    std::vector<AttachmentSlot*> Slots() const;
    template <class Call>
    void FanOut(const Call& call);

    OnAttachmentSlotLoadFinish onMainAssetLoad;
    OnAttachmentSlotLoadFinish onAttachmentLoad;
    SlotList _attachments;
    std::unique_ptr<AttachmentSlot> _mainSlot;
    const ConfigData::charModelInfo* _mainConfig = nullptr;
    bool _hasChildAnimator = false;
    std::vector<std::pair<std::string, AttachmentSlot*>> _ownAnimatorSlot;
    bool m_isLoadingMainBody = false;
    engine::Handle<engine::Node> _mainAsset;
    ModelPoseManager modelPoseMgr;
    int _poseID = 0;
    int _animationID = 0;
    float _animationSpeed = 1;
    int _runAnimatorIndex = 0;
    bool mIsRenderEnable = true;
    int m_RendererLayer = 0;
    int m_rendererLOD = 0;
    bool m_preloadExtendAnimations = false;
    std::vector<WaitForBodyLoading> m_waitForBodyLoading;
};

}  // namespace ActorSystem
