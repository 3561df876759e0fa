# The other engine's side of the bench's "crowd-vs-peer": the plain engine work of a fighting crowd, done by
# that engine's own nodes. 200 characters, each a skeleton of five limbs of eight bones under a root; each
# bone turns through its own loop of a one-second walk, played by the character's animation player, and each
# root walks along x at 5 metres a second. Quits after --frames=N frames (300 by default). With
# --target-fps=N it runs on the real clock and sleeps to N frames a second, as a game's client does.
# At the end it prints its work, as "work: frames N creatures C bones B tracks T keys K moved M": the
# characters, their bones, the walk's tracks and keys that each frame plays, and M the bones whose world
# transform changed in the last frame.
#
#     godot3-server -s crowd.gd --frames=N --target-fps=60
extends SceneTree

const CHARACTERS = 200
const LIMBS = 5
const BONES_PER_LIMB = 8
const BONE_LENGTH = 0.1
const LANE_SPACING = 2.0
const SPEED = 5.0
const WALK_KEYS = 5
const SWING = 0.5
# Each character starts its walk a little after the one before.
const STAGGER = 0.005

var frames_left = 300
var frames = 0
var roots = []
var skeletons = []
# The bones' world transforms one frame before the last.
var before_last = []


func _initialize():
	for argument in OS.get_cmdline_args():
		if argument.begins_with("--frames="):
			frames_left = int(argument.substr(9, argument.length() - 9))
		elif argument.begins_with("--target-fps="):
			Engine.target_fps = int(argument.substr(13, argument.length() - 13))
	var walk = make_walk()
	for i in range(CHARACTERS):
		var root = Spatial.new()
		root.translation = Vector3(0, 0, i * LANE_SPACING)
		var skeleton = make_skeleton()
		root.add_child(skeleton)
		skeletons.append(skeleton)
		var player = AnimationPlayer.new()
		player.name = "Player"
		root.add_child(player)
		player.add_animation("walk", walk)
		get_root().add_child(root)
		player.play("walk")
		player.seek(i * STAGGER, true)
		roots.append(root)


func bone_name(limb, bone):
	return "limb%d_bone%d" % [limb, bone]


# Each limb a chain: a bone hangs below the one before.
func make_skeleton():
	var skeleton = Skeleton.new()
	skeleton.name = "Skeleton"
	for limb in range(LIMBS):
		for bone in range(BONES_PER_LIMB):
			var index = skeleton.get_bone_count()
			skeleton.add_bone(bone_name(limb, bone))
			if bone > 0:
				skeleton.set_bone_parent(index, index - 1)
			skeleton.set_bone_rest(index, Transform(Basis(), Vector3(0, BONE_LENGTH, 0)))
	return skeleton


func make_walk():
	var walk = Animation.new()
	walk.length = 1.0
	walk.loop = true
	for limb in range(LIMBS):
		for bone in range(BONES_PER_LIMB):
			var track = walk.add_track(Animation.TYPE_TRANSFORM)
			walk.track_set_path(track, "Skeleton:" + bone_name(limb, bone))
			for key in range(WALK_KEYS):
				var time = float(key) / (WALK_KEYS - 1)
				var angle = sin((time + bone * 0.1 + limb * 0.2) * TAU) * SWING
				walk.transform_track_insert_key(track, time, Vector3(), Quat(Vector3(1, 0, 0), angle), Vector3(1, 1, 1))
	return walk


func world_poses():
	var poses = []
	for skeleton in skeletons:
		for bone in range(skeleton.get_bone_count()):
			poses.append(skeleton.get_bone_global_pose(bone))
	return poses


func report():
	var now = world_poses()
	var moved = 0
	for i in range(now.size()):
		if i < before_last.size() and now[i] != before_last[i]:
			moved += 1
	var bones = CHARACTERS * LIMBS * BONES_PER_LIMB
	print("work: frames %d creatures %d bones %d tracks %d keys %d moved %d" % [
		frames, CHARACTERS, bones, bones, bones * WALK_KEYS, moved])


# The poses are read only around the last frame, so that the frames before do the engine's own work alone.
func _idle(delta):
	for root in roots:
		root.translate(Vector3(SPEED * delta, 0, 0))
	frames += 1
	frames_left -= 1
	if frames_left == 1:
		before_last = world_poses()
	if frames_left == 0:
		report()
		quit()
	return false
